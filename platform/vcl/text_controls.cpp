// Edits, labels, list boxes and combo boxes: the controls that show text.
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QValidator>

#include <algorithm>
#include <limits>

#include "peer.h"
#include "translation_qt.h"

namespace vcl {

namespace {

template <class Widget>
Widget* WidgetOf(const TControl& control) {
    return static_cast<Widget*>(control.Peer().widget.data());
}

constexpr int kBytesRole = Qt::UserRole;

QByteArray ToBytes(const String& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}
String FromBytes(const QByteArray& bytes) {
    return String(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The exact bytes of an item, kept beside the text it shows.
String ItemBytes(const QVariant& stored, const QString& shown) {
    const String bytes = FromBytes(stored.toByteArray());
    return ToQString(bytes) == shown ? bytes : FromQString(shown);
}

// A drop-down list's choice, a text of the program's own, as the language
// of the windows shows it; its bytes are given back as given.
String ChoiceBytes(const QVariant& stored, const QString& shown) {
    const String bytes = FromBytes(stored.toByteArray());
    return Translated(ToQString(bytes)) == shown ? bytes : FromQString(shown);
}

}  // namespace

// --- TEdit ----------------------------------------------------------------

namespace {

// A single-line box takes no line break from the user: text pasted,
// dropped or committed into it is taken up to its first CR or LF, as a
// single-line edit of the other desktops takes a copied line from a
// terminal. Nothing else changes; a text the program sets is kept whole.
class OneLine : public QValidator {
public:
    using QValidator::QValidator;

    // Around a text the program sets.
    void SetByProgram(bool byProgram) { byProgram_ = byProgram; }

    State validate(QString& input, int& position) const override {
        if (byProgram_ || FirstBreak(input, 0) < 0) {
            last_ = input;
            return Acceptable;
        }
        // What came in is what stands between the part the text kept at its
        // start and at its end.
        qsizetype start = 0;
        const qsizetype shorter = std::min(input.size(), last_.size());
        while (start < shorter && input[start] == last_[start]) ++start;
        qsizetype end = 0;
        while (end < shorter - start &&
               input[input.size() - 1 - end] == last_[last_.size() - 1 - end])
            ++end;
        // The kept parts hold no break (the old text had none), so the
        // inserted part does: it ends at its first one.
        const qsizetype inserted = input.size() - start - end;
        const qsizetype cut = FirstBreak(input.mid(start, inserted), 0);
        if (cut >= 0) {
            input = input.left(start) + input.mid(start, cut) + input.right(end);
            position = static_cast<int>(start + cut);
        }
        last_ = input;
        return Acceptable;
    }

private:
    static qsizetype FirstBreak(const QString& text, qsizetype from) {
        for (qsizetype i = from; i < text.size(); ++i)
            if (text[i] == u'\r' || text[i] == u'\n') return i;
        return -1;
    }
    mutable QString last_;
    bool byProgram_ = false;
};

// Sets the text the program gives, whole.
void SetProgramText(QLineEdit* edit, const QString& text) {
    auto* oneLine = static_cast<OneLine*>(const_cast<QValidator*>(edit->validator()));
    if (oneLine) oneLine->SetByProgram(true);
    edit->setText(text);
    if (oneLine) oneLine->SetByProgram(false);
}

// A box the user types into or picks from: in the window colour.
void TakeBoxColours(ControlPeer& peer) {
    peer.color = clWindow;
    peer.backgroundRole = QPalette::Base;
    peer.textRole = QPalette::Text;
}

// An edit of a window not yet shown keeps its text back (in `kept`):
// laying out text that nobody sees, as the slots spin behind the splash,
// would load the font's glyphs for every word passed.
struct EditPeer : ControlPeer {
    EditPeer(TWinControl& parent, const char* controlName)
        : ControlPeer(new QLineEdit(parent.Peer().container), controlName, &parent.Peer()) {
        TakeBoxColours(*this);
        clickFromMouse = true;
        ApplyPalette();
    }

    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget.data()); }
    // The widget as the program left it: a text kept back is set now.
    QLineEdit* UpToDate() {
        HandOverHeldBack();
        return Edit();
    }

    bool HasOwnPalette() const override { return true; }
    void FocusChanged() override { ApplyPalette(); }

protected:
    void HandOver() override { SetProgramText(Edit(), kept.shown); }
    // As an edit of the designed platform shows it: the selection only
    // while the control has the focus.
    void AdjustPalette(QPalette& palette, const QPalette& system) const override {
        const bool shown = widget->hasFocus();
        for (QPalette::ColorGroup group : kColorGroups) {
            palette.setColor(group, QPalette::Highlight,
                             shown ? system.color(group, QPalette::Highlight)
                                   : palette.color(group, backgroundRole));
            palette.setColor(group, QPalette::HighlightedText,
                             shown ? system.color(group, QPalette::HighlightedText)
                                   : palette.color(group, textRole));
        }
    }
};

EditPeer& EditPeerOf(const TControl& control) { return static_cast<EditPeer&>(control.Peer()); }

}  // namespace

TEdit::TEdit(TWinControl& parent, const char* name)
    : TControl(std::make_unique<EditPeer>(parent, name)) {
    auto* edit = EditPeerOf(*this).Edit();
    // Qt cuts a line edit's text at 32767 characters by default; a Windows
    // edit without a length limit holds any text it is given.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setValidator(new OneLine(edit));
    QObject::connect(edit, &QLineEdit::textEdited, Peer().events.get(),
                     [this] { Fire(Peer(), OnChange); });
}
String TEdit::Text() const { return Peer().kept.For(EditPeerOf(*this).UpToDate()->text()); }
void TEdit::SetText(std::string_view text) {
    Peer().kept.Set(text);
    Peer().HandOverOrHoldBack();
}
void TEdit::SetText(std::string_view text, std::size_t shownBytes) {
    Peer().kept.Set(text, shownBytes);
    Peer().HandOverOrHoldBack();
}
char32_t TEdit::CharacterNotInCp932() const {
    const QString current = EditPeerOf(*this).UpToDate()->text();
    if (current == Peer().kept.shown) return 0;
    return FirstCharacterNotInCp932(current);
}
bool TEdit::ReadOnly() const { return EditPeerOf(*this).Edit()->isReadOnly(); }
void TEdit::SetReadOnly(bool readOnly) { EditPeerOf(*this).Edit()->setReadOnly(readOnly); }
void TEdit::SetSelStart(int position) { EditPeerOf(*this).UpToDate()->setCursorPosition(position); }
int TEdit::SelStart() const { return EditPeerOf(*this).UpToDate()->cursorPosition(); }
bool TEdit::WantsAllKeys() const { return vcl::WantsAllKeys(Peer().widget); }
void TEdit::SetWantsAllKeys(bool wants) {
    if (Peer().widget) Peer().widget->setProperty(kWantsAllKeysProperty, wants);
}

// --- TLabel ---------------------------------------------------------------

namespace {

// A label of a window not yet shown keeps its caption back, and the size
// that fits it, until it is shown or its size is asked for: laying the text
// out loads the font's glyphs for it, which a window made at start that may
// never be opened (the settings window) need not pay for.
struct LabelPeer : ControlPeer {
    LabelPeer(TWinControl& parent, const char* controlName)
        : ControlPeer(new QLabel(parent.Peer().container), controlName, &parent.Peer()) {
        clickFromMouse = true;
    }

    bool autoSize = true;     // the label takes the size of its caption
    bool fitPending = false;  // the size that fits the caption waits with it

    QLabel* Label() const { return static_cast<QLabel*>(widget.data()); }
    // Gives the label the size of its caption, now or with the caption.
    void Fit() {
        if (HoldsBack())
            fitPending = true;
        else
            Label()->adjustSize();
    }

    PeerBounds Bounds() const override {
        const_cast<LabelPeer*>(this)->HandOverHeldBack();
        return ControlPeer::Bounds();
    }
    void SetBounds(const PeerBounds& bounds) override {
        // Bounds given in full replace the fitted size, as they would have
        // had the caption been fitted first.
        fitPending = false;
        ControlPeer::SetBounds(bounds);
    }
    // The label fits its text, in the font it inherits too.
    void FontChanged() override {
        if (autoSize) Fit();
    }

protected:
    void HandOver() override {
        Label()->setText(kept.shown);
        if (fitPending) Label()->adjustSize();
        fitPending = false;
    }
};

LabelPeer& LabelPeerOf(const TControl& control) { return static_cast<LabelPeer&>(control.Peer()); }

}  // namespace

TLabel::TLabel(TWinControl& parent, const char* name)
    : TControl(std::make_unique<LabelPeer>(parent, name)) {
    auto* label = LabelPeerOf(*this).Label();
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
}
String TLabel::Caption() const {
    const LabelPeer& peer = LabelPeerOf(*this);
    if (peer.HoldsBack()) return peer.kept.bytes;
    return peer.kept.For(peer.Label()->text());
}
void TLabel::SetCaption(const String& caption) {
    LabelPeer& peer = LabelPeerOf(*this);
    peer.kept.SetShown(caption);
    if (peer.Label() == nullptr) return;
    peer.fitPending = peer.autoSize;
    peer.HandOverOrHoldBack();
    NameFocusControl();
}
void TLabel::SetTransparent(bool transparent) {
    auto* label = LabelPeerOf(*this).Label();
    label->setAutoFillBackground(!transparent);
    label->setAttribute(Qt::WA_NoSystemBackground, transparent);
}
void TLabel::SetAutoSize(bool autoSize) {
    LabelPeer& peer = LabelPeerOf(*this);
    peer.autoSize = autoSize;
    if (autoSize) peer.Fit();
}

// --- TListBox -------------------------------------------------------------

namespace {

// Items of one height, as the list box's ItemHeight sets them.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int height = 0;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (height > 0) size.setHeight(height);
        return size;
    }
};

// One item at the end of the list: shown as text, the bytes kept beside it.
void AppendItem(QListWidget* list, const String& text) {
    auto* item = new QListWidgetItem(ToQString(text));
    item->setData(kBytesRole, ToBytes(text));
    list->addItem(item);
}

// Watches the list's viewport for the start of a mouse click.
class PressWatcher : public QObject {
public:
    explicit PressWatcher(std::function<void()> onPress) : onPress_(std::move(onPress)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) onPress_();
        return false;
    }

private:
    std::function<void()> onPress_;
};

// Until the list is first shown its items are kept back here, not in the
// Qt widget: a list box that is never shown (the main window keeps built-in
// words in hidden ones) builds no Qt item for any of them.
struct ListBoxPeer : ControlPeer {
    ListBoxPeer(QListWidget* list, const char* controlName, ControlPeer* parent)
        : ControlPeer(list, controlName, parent) {
        SetUp();
    }
    ListBoxPeer(const char* controlName, ControlPeer* parent, std::function<void()> make)
        : ControlPeer(controlName, parent, std::move(make)) {
        SetUp();
    }

    QListWidget* List() const { return static_cast<QListWidget*>(widget.data()); }

    std::vector<String> items;
    int itemIndex = -1;

protected:
    void SetUp() {
        TakeBoxColours(*this);
        HoldBack();
    }
    void HandOver() override {
        QListWidget* list = List();
        const QSignalBlocker quiet(list);
        for (const String& text : items) AppendItem(list, text);
        items.clear();
        items.shrink_to_fit();
        if (itemIndex >= 0) {
            list->setCurrentRow(itemIndex);
            list->item(itemIndex)->setSelected(true);
        }
    }
};

// The peer as it stands: the items kept back are read without making the
// widget of a list made hidden.
ListBoxPeer& ListPeerOf(ControlPeer& peer) { return static_cast<ListBoxPeer&>(peer); }

}  // namespace

TListBox::TListBox(TWinControl& parent, const char* name)
    : TControl(std::make_unique<ListBoxPeer>(new QListWidget(parent.Peer().container), name,
                                             &parent.Peer())) {
    SetUpListWidget();
}

TListBox::TListBox(TWinControl& parent, const char* name, Hidden)
    : TControl(std::make_unique<ListBoxPeer>(name, &parent.Peer(), [this, &parent] {
          PeerAsItStands().Attach(new QListWidget(parent.Peer().container));
          SetUpListWidget();
      })) {}

void TListBox::SetUpListWidget() {
    ListBoxPeer& peer = ListPeerOf(PeerAsItStands());
    QListWidget* list = peer.List();
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    auto* delegate = new FixedHeightDelegate(list);
    delegate->height = itemHeight_;
    list->setItemDelegate(delegate);
    // OnClick runs when the user selects an item, by mouse or by key, and
    // when the user clicks the item already selected.
    auto changedInThisClick = std::make_shared<bool>(false);
    auto* watcher = new PressWatcher([changedInThisClick] { *changedInThisClick = false; });
    watcher->setParent(list);
    list->viewport()->installEventFilter(watcher);
    // Taking the focus by key makes the first item current without
    // selecting it; that is no choice of the user's, so it runs nothing.
    QObject::connect(list, &QListWidget::currentRowChanged, peer.events.get(),
                     [this, changedInThisClick](int) {
                         if (ItemIndex() < 0) return;
                         *changedInThisClick = true;
                         Fire(Peer(), OnClick);
                     });
    QObject::connect(list, &QListWidget::clicked, peer.events.get(),
                     [this, changedInThisClick](const QModelIndex&) {
                         if (!*changedInThisClick) Fire(Peer(), OnClick);
                         *changedInThisClick = false;
                     });
    // Made on a window already on the screen: it is shown already.
    if (list->isVisible()) peer.HandOverHeldBack();
}
int TListBox::Count() const {
    const ListBoxPeer& peer = ListPeerOf(PeerAsItStands());
    if (peer.HoldsBack()) return static_cast<int>(peer.items.size());
    return peer.List()->count();
}
String TListBox::Item(int index) const {
    const ListBoxPeer& peer = ListPeerOf(PeerAsItStands());
    if (peer.HoldsBack()) {
        return index >= 0 && static_cast<std::size_t>(index) < peer.items.size()
                   ? peer.items[static_cast<std::size_t>(index)]
                   : String();
    }
    const QListWidgetItem* item = peer.List()->item(index);
    return item ? ItemBytes(item->data(kBytesRole), item->text()) : String();
}
void TListBox::SetItem(int index, const String& text) {
    ListBoxPeer& peer = ListPeerOf(PeerAsItStands());
    if (peer.HoldsBack()) {
        if (index >= 0 && static_cast<std::size_t>(index) < peer.items.size())
            peer.items[static_cast<std::size_t>(index)] = text;
        return;
    }
    QListWidgetItem* item = peer.List()->item(index);
    if (!item) return;
    item->setText(ToQString(text));
    item->setData(kBytesRole, ToBytes(text));
}
void TListBox::Add(const String& text) {
    ListBoxPeer& peer = ListPeerOf(PeerAsItStands());
    if (peer.HoldsBack()) {
        peer.items.push_back(text);
        return;
    }
    QListWidget* list = peer.List();
    const QSignalBlocker quiet(list);
    AppendItem(list, text);
}
void TListBox::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    const int selected = ItemIndex();
    ListBoxPeer& peer = ListPeerOf(PeerAsItStands());
    if (peer.HoldsBack()) {
        peer.items.erase(peer.items.begin() + index);
        // As below: the selected item keeps its selection, at its new index.
        if (selected == index)
            peer.itemIndex = -1;
        else if (selected > index)
            peer.itemIndex = selected - 1;
        return;
    }
    QListWidget* list = peer.List();
    const QSignalBlocker quiet(list);
    delete list->takeItem(index);
    // Deleting the selected item leaves nothing selected; deleting another
    // keeps the selected item, at its new index.
    if (selected == index) {
        list->setCurrentRow(-1);
        list->clearSelection();
    } else if (selected > index) {
        list->setCurrentRow(selected - 1);
    } else if (selected >= 0) {
        list->setCurrentRow(selected);
    }
}
void TListBox::Clear() {
    ListBoxPeer& peer = ListPeerOf(PeerAsItStands());
    if (peer.HoldsBack()) {
        peer.items.clear();
        peer.itemIndex = -1;
        return;
    }
    QListWidget* list = peer.List();
    const QSignalBlocker quiet(list);
    list->clear();
}
std::vector<String> TListBox::Items() const {
    std::vector<String> items;
    const int count = Count();
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) items.push_back(Item(i));
    return items;
}
int TListBox::ItemIndex() const {
    const ListBoxPeer& peer = ListPeerOf(PeerAsItStands());
    if (peer.HoldsBack()) return peer.itemIndex;
    QListWidget* list = peer.List();
    const int row = list->currentRow();
    if (row < 0) return -1;
    return list->item(row)->isSelected() ? row : -1;
}
void TListBox::SetItemIndex(int index) {
    ListBoxPeer& peer = ListPeerOf(PeerAsItStands());
    if (peer.HoldsBack()) {
        peer.itemIndex = index >= 0 && index < Count() ? index : -1;
        return;
    }
    QListWidget* list = peer.List();
    const QSignalBlocker quiet(list);
    if (index < 0 || index >= list->count()) {
        list->setCurrentRow(-1);
        list->clearSelection();
        return;
    }
    list->setCurrentRow(index);
    list->item(index)->setSelected(true);
}
void TListBox::SetItemHeight(int height) {
    itemHeight_ = height;
    if (!PeerAsItStands().Realized()) return;
    auto* list = WidgetOf<QListWidget>(*this);
    static_cast<FixedHeightDelegate*>(list->itemDelegate())->height = height;
    list->doItemsLayout();
}

// --- TComboBox ------------------------------------------------------------

TComboBox::TComboBox(TWinControl& parent, const char* name)
    : TControl(std::make_unique<ControlPeer>(new QComboBox(parent.Peer().container), name,
                                             &parent.Peer())) {
    ControlPeer& peer = Peer();
    TakeBoxColours(peer);
    auto* combo = WidgetOf<QComboBox>(*this);
    combo->setEditable(false);
    QObject::connect(combo, &QComboBox::activated, peer.events.get(),
                     [this](int) { Fire(Peer(), OnChange); });
}
int TComboBox::Count() const { return WidgetOf<QComboBox>(*this)->count(); }
String TComboBox::Item(int index) const {
    auto* combo = WidgetOf<QComboBox>(*this);
    if (index < 0 || index >= combo->count()) return String();
    return ChoiceBytes(combo->itemData(index, kBytesRole), combo->itemText(index));
}
void TComboBox::Add(const String& text) {
    auto* combo = WidgetOf<QComboBox>(*this);
    const QSignalBlocker quiet(combo);
    const int selected = combo->currentIndex();
    combo->addItem(Translated(ToQString(text)), ToBytes(text));
    // Adding to an empty list selects nothing, as a Windows combo box does.
    combo->setCurrentIndex(selected);
}
void TComboBox::Clear() {
    auto* combo = WidgetOf<QComboBox>(*this);
    const QSignalBlocker quiet(combo);
    combo->clear();
}
int TComboBox::ItemIndex() const { return WidgetOf<QComboBox>(*this)->currentIndex(); }
void TComboBox::SetItemIndex(int index) {
    auto* combo = WidgetOf<QComboBox>(*this);
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}
String TComboBox::Text() const { return Item(ItemIndex()); }

}  // namespace vcl
