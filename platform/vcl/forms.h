// Top-level windows. A form is a container with a caption, a border style,
// key preview, close query and close action. The first form created with
// `Application.CreateForm` is the main form: closing it ends the program.
#pragma once

#include "controls.h"

namespace vcl {

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
enum class TPosition { poDesigned, poDesktopCenter };
enum class TWindowState { wsNormal, wsMinimized };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class TForm : public TWinControl {
public:
    // `name` is the designer name ("Form1").
    explicit TForm(const char* name);
    // A form with its font (see SetFont) from the start: its controls are
    // made in that font, so none of them is laid out twice.
    TForm(const char* name, const String& faceName, int pixelHeight);
    ~TForm() override;

    String Caption() const;
    void SetCaption(const String& caption);

    void SetClientWidth(int width);
    void SetClientHeight(int height);

    void SetBorderStyle(TBorderStyle style);
    // A set of TBorderIcon bits; 0 gives no system menu and no close box.
    void SetBorderIcons(unsigned icons);
    void SetBorderWidth(int width);
    void SetPosition(TPosition position);
    // The form's font, by its Windows face name and height in pixels
    // ("ＭＳ Ｐゴシック" maps to IPA P Gothic); children take it.
    void SetFont(const String& faceName, int pixelHeight);
    // A picture file's bytes (BMP, PNG, ICO) as the window icon.
    void SetIcon(const unsigned char* data, std::size_t size);

    // With key preview on, OnKeyDown/OnKeyUp see every key of every control
    // of the form before that control does; the key still reaches it.
    void SetKeyPreview(bool keyPreview);
    bool KeyPreview() const;

    void Show();
    // Paints a shown form now: runs the messages until the form has been
    // painted since it was shown (at most about a second), so that it
    // stands painted while long work follows without messages.
    void Update();
    void Hide();
    bool Showing() const;
    // Asks OnCloseQuery, then runs OnClose with the default action
    // (caHide, or caFree for the main form, which then ends the program).
    // caFree deletes this object once control is back in the message loop.
    void Close();
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    // Gives the form the input focus of its window system.
    void Activate();
    // A notice screen readers read out as it appears (an AT-SPI
    // notification of the window, named by the text); each call with a text
    // makes it appear anew, an empty text takes it away. Nothing shows on
    // screen.
    void SetAccessibleNotice(const String& text);
    String AccessibleNotice() const;

    // Run by Application.CreateForm once the form is built; a form made
    // with `new` runs its own creation handler.
    TNotifyEvent OnCreate;
    std::function<void(bool& canClose)> OnCloseQuery;
    std::function<void(TCloseAction& action)> OnClose;
    TNotifyEvent OnResize;
    TNotifyEvent OnPaint;
};

}  // namespace vcl
