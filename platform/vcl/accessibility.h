// What screen readers see of the windows, on the Qt side. Private to
// platform/vcl (and to tests that look at the events it lets through).
#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace vcl {

// Installs, once, the accessible view of the containers (a control the
// program hides is no child of its container there) and the filter that
// keeps the changes of silent controls from screen readers.
void InstallAccessibility();

// Marks a widget as a container of controls: the form's window (`window`
// true), its client area or a tab sheet.
void MarkAccessibleContainer(QWidget* widget, bool window);

// A caption as a screen reader says it, without its mnemonic mark: "F&older"
// reads "Folder", "&&" is one "&", and a mark written after the caption in
// brackets goes whole ("全般(&G)" reads "全般").
QString WithoutMnemonic(QString text);

// Where the events that pass the filter go; null (the default) is the
// platform's screen reader bridge. Returns the previous receiver.
QAccessible::UpdateHandler SetAccessibleEventReceiver(QAccessible::UpdateHandler receiver);

}  // namespace vcl
