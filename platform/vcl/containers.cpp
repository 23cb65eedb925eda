// Group boxes, page controls and their tab sheets: controls that hold others.
#include <QGroupBox>
#include <QTabBar>
#include <QTabWidget>

#include "accessibility.h"
#include "peer.h"

namespace vcl {

namespace {

// The cast is unchecked: `control` must be a page control, whose widget is a QTabWidget.
QTabWidget* TabsOf(const TControl& control) {
    return static_cast<QTabWidget*>(control.Peer().widget.data());
}

// The peer gets no parent, since Attach would make the page a direct child of the tab widget;
// addTab places it among the pages instead. The form, otherwise taken from the parent peer, is
// therefore copied by hand, and controls made on the sheet take theirs from it.
std::unique_ptr<ControlPeer> MakeSheetPeer(TPageControl& pages, const char* name) {
    auto* page = new QWidget;
    MarkAccessibleContainer(page, false);
    auto peer = std::make_unique<ControlPeer>(page, name, nullptr);
    peer->form = pages.Peer().form;
    TabsOf(pages)->addTab(page, QString());
    return peer;
}

}  // namespace

TGroupBox::TGroupBox(TWinControl& parent, const char* name)
    : TWinControl(std::make_unique<ControlPeer>(new QGroupBox(parent.Peer().container), name,
                                                &parent.Peer())) {}
String TGroupBox::Caption() const {
    return Peer().kept.For(static_cast<QGroupBox*>(Peer().widget.data())->title());
}
void TGroupBox::SetCaption(const String& caption) {
    Peer().kept.SetShown(caption);
    static_cast<QGroupBox*>(Peer().widget.data())->setTitle(Peer().kept.shown);
}

TPageControl::TPageControl(TWinControl& parent, const char* name)
    : TWinControl(std::make_unique<ControlPeer>(new QTabWidget(parent.Peer().container), name,
                                                &parent.Peer())) {}
int TPageControl::PageCount() const { return TabsOf(*this)->count(); }
int TPageControl::ActivePageIndex() const { return TabsOf(*this)->currentIndex(); }
// An index out of range is ignored: with three pages, 0 to 2 switch, while -1 or 3 leaves the
// active page alone.
void TPageControl::SetActivePageIndex(int index) {
    if (index >= 0 && index < PageCount()) TabsOf(*this)->setCurrentIndex(index);
}
void TPageControl::SetHotTrack(bool hotTrack) {
    TabsOf(*this)->tabBar()->setAttribute(Qt::WA_Hover, hotTrack);
}

// The caption belongs to the tab, not the page, so the sheet keeps a pointer to its page control,
// which must still exist whenever the caption is read or set.
TTabSheet::TTabSheet(TPageControl& pages, const char* name)
    : TWinControl(MakeSheetPeer(pages, name)), pages_(&pages) {}
String TTabSheet::Caption() const {
    QTabWidget* tabs = TabsOf(*pages_);
    return Peer().kept.For(tabs->tabText(tabs->indexOf(Peer().widget)));
}
void TTabSheet::SetCaption(const String& caption) {
    // Comes first, as both the tab's text and the accessible name are taken from kept.shown.
    Peer().kept.SetShown(caption);
    QTabWidget* tabs = TabsOf(*pages_);
    tabs->setTabText(tabs->indexOf(Peer().widget), Peer().kept.shown);
    // The page is named as its tab, for screen readers.
    if (!Peer().ownAccessibleName && Peer().widget)
        Peer().widget->setAccessibleName(WithoutMnemonic(Peer().kept.shown));
}

}  // namespace vcl
