// Buttons, check boxes and radio buttons. Their handlers listen to
// `clicked`, which Qt sends for a user's click or key only: a mark set from
// code runs nothing.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "form_peer.h"
#include "peer.h"

namespace vcl {

namespace {

std::unique_ptr<ControlPeer> MakePeer(QAbstractButton* button, TWinControl& parent,
                                      const char* name) {
    auto peer = std::make_unique<ControlPeer>(button, name, &parent.Peer());
    peer->textRole = QPalette::ButtonText;
    return peer;
}

template <class Widget>
Widget* WidgetOf(const TControl& control) {
    return static_cast<Widget*>(control.Peer().widget.data());
}

void ConnectClick(ControlPeer& peer) {
    auto* button = static_cast<QAbstractButton*>(peer.widget.data());
    QObject::connect(button, &QAbstractButton::clicked, peer.events.get(), [&peer] {
        if (peer.control) Fire(peer, peer.control->OnClick);
    });
}

// Tab stops at one button of a group of radio buttons, the checked one, as
// arrow keys move within the group. (Qt's own stop is the button that last
// had the focus, whichever is checked.)
void MakeTabStopOfGroup(QRadioButton* checked) {
    if (!checked->isChecked() || !checked->isEnabled() || !checked->autoExclusive()) return;
    const QWidget* group = checked->parentWidget();
    if (group == nullptr) return;
    for (auto* sibling : group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        if (!sibling->autoExclusive()) continue;
        const Qt::FocusPolicy policy = sibling->focusPolicy();
        sibling->setFocusPolicy(sibling == checked ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                   : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

// A radio button that keeps the group's tab stop at its checked button when
// it takes the focus itself (a click, or the window giving back the focus
// it last had).
class RadioButtonWidget : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QRadioButton::focusInEvent(event);
        const QWidget* group = parentWidget();
        if (group == nullptr) return;
        for (auto* sibling : group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (sibling->isChecked()) MakeTabStopOfGroup(sibling);
    }
};

String CaptionOf(const TControl& control) {
    auto* button = WidgetOf<QAbstractButton>(control);
    return control.Peer().kept.For(button ? button->text() : QString());
}

void SetCaptionOf(TControl& control, const String& caption) {
    control.Peer().kept.SetShown(caption);
    if (auto* button = WidgetOf<QAbstractButton>(control))
        button->setText(control.Peer().kept.shown);
}

}  // namespace

TButton::TButton(TWinControl& parent, const char* name)
    : TControl(MakePeer(new QPushButton(parent.Peer().container), parent, name)) {
    auto* button = WidgetOf<QPushButton>(*this);
    button->setAutoDefault(false);
    ConnectClick(Peer());
}
String TButton::Caption() const { return CaptionOf(*this); }
void TButton::SetCaption(const String& caption) { SetCaptionOf(*this, caption); }
void TButton::Click() {
    if (Enabled()) Fire(Peer(), OnClick);
}
bool TButton::Default() const { return Peer().form && Peer().form->defaultButton == this; }
void TButton::SetDefault(bool isDefault) {
    FormPeer* form = Peer().form;
    if (!form) return;
    if (isDefault)
        form->defaultButton = this;
    else if (form->defaultButton == this)
        form->defaultButton = nullptr;
    // Drawn as the window's default, as the desktop shows one.
    WidgetOf<QPushButton>(*this)->setDefault(isDefault);
}
bool TButton::Cancel() const { return Peer().form && Peer().form->cancelButton == this; }
void TButton::SetCancel(bool isCancel) {
    FormPeer* form = Peer().form;
    if (!form) return;
    if (isCancel)
        form->cancelButton = this;
    else if (form->cancelButton == this)
        form->cancelButton = nullptr;
}

TCheckBox::TCheckBox(TWinControl& parent, const char* name)
    : TControl(MakePeer(new QCheckBox(parent.Peer().container), parent, name)) {
    ConnectClick(Peer());
}
String TCheckBox::Caption() const { return CaptionOf(*this); }
void TCheckBox::SetCaption(const String& caption) { SetCaptionOf(*this, caption); }
bool TCheckBox::Checked() const { return WidgetOf<QCheckBox>(*this)->isChecked(); }
void TCheckBox::SetChecked(bool checked) {
    auto* box = WidgetOf<QCheckBox>(*this);
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
}
void TCheckBox::Click() {
    // A user cannot click a box that is disabled or hidden.
    if (!Enabled() || !Visible()) return;
    SetChecked(!Checked());
    Fire(Peer(), OnClick);
}

TRadioButton::TRadioButton(TWinControl& parent, const char* name)
    : TControl(MakePeer(new RadioButtonWidget(parent.Peer().container), parent, name)) {
    ConnectClick(Peer());
    auto* radio = WidgetOf<QRadioButton>(*this);
    QObject::connect(radio, &QRadioButton::toggled, Peer().events.get(),
                     [radio] { MakeTabStopOfGroup(radio); });
}
String TRadioButton::Caption() const { return CaptionOf(*this); }
void TRadioButton::SetCaption(const String& caption) { SetCaptionOf(*this, caption); }
bool TRadioButton::Checked() const { return WidgetOf<QRadioButton>(*this)->isChecked(); }
void TRadioButton::SetChecked(bool checked) {
    auto* radio = WidgetOf<QRadioButton>(*this);
    const QSignalBlocker quiet(radio);
    if (checked) {
        radio->setChecked(true);  // unchecks its siblings
        MakeTabStopOfGroup(radio);
        return;
    }
    // Qt keeps the checked button of an exclusive group checked; code may
    // leave none checked.
    radio->setAutoExclusive(false);
    radio->setChecked(false);
    radio->setAutoExclusive(true);
}

}  // namespace vcl
