// The controls the program's windows are built from. Each wraps one Qt
// widget (kept out of sight in its peer) whose objectName is the control's
// designer name. Properties are getter/setter pairs in pixels and CP932 bytes;
// events are plain callbacks that run on the user-interface thread.
//
// A control is created with its parent container and lives as long as the
// object that declares it (usually a member of its form).
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "types.h"

namespace vcl {

struct ControlPeer;  // the Qt side, defined inside platform/vcl
class TWinControl;

class TControl {
public:
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl();

    String Name() const;

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);

    bool Enabled() const;
    void SetEnabled(bool enabled);
    // True when the control itself is set visible (its form may be hidden).
    bool Visible() const;
    void SetVisible(bool visible);

    TColor Color() const;
    void SetColor(TColor color);
    TColor FontColor() const;
    void SetFontColor(TColor color);
    void SetFontUnderline(bool underline);
    void SetCursor(TCursor cursor);
    String Hint() const;
    void SetHint(const String& hint);
    void SetAlign(TAlign align);

    bool TabStop() const;
    void SetTabStop(bool tabStop);
    void SetFocus();
    bool Focused() const;

    // What a screen reader says the control is. Empty: the caption of the
    // label whose focus control it is, else what the control shows.
    String AccessibleName() const;
    void SetAccessibleName(const String& name);
    // A screen reader reads a change of the description out.
    String AccessibleDescription() const;
    void SetAccessibleDescription(const String& description);
    // While silent, changes of the control's text reach no screen reader
    // (a spinning slot changes its text many times a second).
    bool AccessibleSilent() const;
    void SetAccessibleSilent(bool silent);
    // The key that presses a button or toggles a check box from anywhere in
    // its window ("S", "Ctrl+E"), as a screen reader tells it (the key
    // binding of its action); empty for none. The program handles the key
    // itself: this only tells it.
    String AccessibleKeyBinding() const;
    void SetAccessibleKeyBinding(const String& keys);

    TNotifyEvent OnClick;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TMouseMoveEvent OnMouseMove;

    // The Qt side of the control; a control made without its widget gets it
    // here.
    ControlPeer& Peer() const;

protected:
    explicit TControl(std::unique_ptr<ControlPeer> peer);
    // The peer as it stands: the widget is not made for it.
    ControlPeer& PeerAsItStands() const { return *peer_; }

private:
    std::unique_ptr<ControlPeer> peer_;
};

// A control that holds others (form, group box, tab sheet).
class TWinControl : public TControl {
public:
    int ClientWidth() const;
    int ClientHeight() const;

protected:
    using TControl::TControl;
};

class TEdit : public TControl {
public:
    TEdit(TWinControl& parent, const char* name);
    // The exact bytes last given, until the user edits the text.
    String Text() const;
    void SetText(std::string_view text);
    // Holds `text` but shows only its first `shownBytes` bytes (a cut the
    // caller puts between characters): Text() gives the whole of `text`
    // back as long as the shown part stands unedited.
    void SetText(std::string_view text, std::size_t shownBytes);
    // The first character the user typed that CP932 cannot hold (Text()
    // gives it as "?"); 0 when the text holds none.
    char32_t CharacterNotInCp932() const;
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    // Caret position in characters.
    void SetSelStart(int position);
    int SelStart() const;
    // A box that takes every key itself (a shortcut box): Enter and Escape
    // reach its key handlers instead of the window's default and cancel
    // buttons, and Alt with a letter is no mnemonic there. Tab and
    // Shift+Tab still move the focus.
    bool WantsAllKeys() const;
    void SetWantsAllKeys(bool wants);
    TNotifyEvent OnChange;
};

class TButton : public TControl {
public:
    TButton(TWinControl& parent, const char* name);
    String Caption() const;
    void SetCaption(const String& caption);
    // Runs OnClick as a user's click does (when enabled).
    void Click();
    // The window's default button answers Enter and its cancel button
    // Escape, wherever the focus is, unless the focus is on another button
    // (which answers Enter itself, as it answers Space) or in a box that
    // takes every key.
    bool Default() const;
    void SetDefault(bool isDefault);
    bool Cancel() const;
    void SetCancel(bool isCancel);
};

class TCheckBox : public TControl {
public:
    TCheckBox(TWinControl& parent, const char* name);
    String Caption() const;
    void SetCaption(const String& caption);
    bool Checked() const;
    // From code: runs no handler.
    void SetChecked(bool checked);
    // As a user's click: the mark turns to its opposite, then OnClick runs.
    // A disabled or hidden box, which a user cannot click, does nothing.
    void Click();
};

class TRadioButton : public TControl {
public:
    TRadioButton(TWinControl& parent, const char* name);
    String Caption() const;
    void SetCaption(const String& caption);
    bool Checked() const;
    // Checking one unchecks its siblings in the same container. No handler.
    void SetChecked(bool checked);
};

class TGroupBox : public TWinControl {
public:
    TGroupBox(TWinControl& parent, const char* name);
    String Caption() const;
    void SetCaption(const String& caption);
};

class TLabel : public TControl {
public:
    TLabel(TWinControl& parent, const char* name);
    String Caption() const;
    void SetCaption(const String& caption);
    void SetTransparent(bool transparent);
    // On (the default): the label takes the size of its caption.
    void SetAutoSize(bool autoSize);
    // The control the label names: it takes the label's caption as its
    // accessible name (unless it was given one of its own), and screen
    // readers learn that the label belongs to it. Null for none.
    void SetFocusControl(TControl* control);
    TControl* FocusControl() const { return focusControl_; }

private:
    void NameFocusControl();
    TControl* focusControl_ = nullptr;
};

class TListBox : public TControl {
public:
    TListBox(TWinControl& parent, const char* name);
    // A list box made hidden, as a form keeps one that only holds items for
    // the program: it has no Qt widget until it is first shown or otherwise
    // needed, and is then placed after the controls made before it.
    struct Hidden {};
    TListBox(TWinControl& parent, const char* name, Hidden);
    int Count() const;
    String Item(int index) const;
    void SetItem(int index, const String& text);
    void Add(const String& text);
    void Delete(int index);
    void Clear();
    std::vector<String> Items() const;
    // -1 when nothing is selected.
    int ItemIndex() const;
    void SetItemIndex(int index);
    void SetItemHeight(int height);

private:
    void SetUpListWidget();
    int itemHeight_ = 0;
};

class TComboBox : public TControl {
public:
    // A drop-down list (no typing).
    TComboBox(TWinControl& parent, const char* name);
    int Count() const;
    String Item(int index) const;
    void Add(const String& text);
    void Clear();
    int ItemIndex() const;
    // From code: runs no handler.
    void SetItemIndex(int index);
    String Text() const;
    // Runs when the user picks an item.
    TNotifyEvent OnChange;
};

class TPageControl;

class TTabSheet : public TWinControl {
public:
    TTabSheet(TPageControl& pages, const char* name);
    String Caption() const;
    void SetCaption(const String& caption);

private:
    TPageControl* pages_;
};

class TPageControl : public TWinControl {
public:
    TPageControl(TWinControl& parent, const char* name);
    int PageCount() const;
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    void SetHotTrack(bool hotTrack);
};

class TImage : public TControl {
public:
    TImage(TWinControl& parent, const char* name);
    // A BMP or PNG file's bytes; false when they are no picture.
    bool LoadPicture(const unsigned char* data, std::size_t size);
    // The same for a picture built into the program, whose bytes live as
    // long as the program does: its size and colour depth are read at once,
    // its pixels decoded only when the image is first shown. A window made
    // at start and opened later holds no pixels until then.
    bool LoadBuiltInPicture(const unsigned char* data, std::size_t size);
    int PictureWidth() const;
    int PictureHeight() const;
    int PictureBitsPerPixel() const;
    void Repaint();

private:
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    int pictureBits_ = 0;
};

class TForm;

// Not a widget: a Qt timer owned by a form. Ticks go on while a modal
// message box is open.
class TTimer {
public:
    explicit TTimer(TForm& owner);
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;
    bool Enabled() const;
    void SetEnabled(bool enabled);
    unsigned Interval() const;
    void SetInterval(unsigned milliseconds);
    TNotifyEvent OnTimer;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vcl
