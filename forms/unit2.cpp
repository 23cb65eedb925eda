/*
 * Shows a fixed 480 by 200 picture and, on each 100 ms timer tick, lets the application process
 * messages. Closing asks for the form to be freed, and the destructor then clears the global
 * pointer.
 */
#include "forms/unit2.h"

#include "resources/resources.h"

TForm2* Form2 = nullptr;

TForm2::TForm2() : vcl::TForm("Form2", "ＭＳ Ｐゴシック", 12) {
    SetBorderStyle(vcl::TBorderStyle::bsNone);
    SetBorderIcons(0);
    SetBorderWidth(2);
    SetClientWidth(480);
    SetClientHeight(200);
    SetPosition(vcl::TPosition::poDesktopCenter);
    SetColor(vcl::clBtnFace);

    Image1.SetBounds(0, 0, 480, 200);
    const auto picture = SplashPicture();
    Image1.LoadBuiltInPicture(picture.data, picture.size);

    Timer1.SetInterval(100);
    Timer1.SetEnabled(true);

    Timer1.OnTimer = [this] { Timer1Timer(); };
    OnPaint = [this] { FormPaint(); };
    OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

TForm2::~TForm2() {
    // Stopped first, so no tick calls the handler, which captured this, during destruction.
    Timer1.SetEnabled(false);
    // Closing frees the window; the start-up must then not remove it again.
    if (Form2 == this) Form2 = nullptr;
}

void TForm2::Timer1Timer() { vcl::Application->ProcessMessages(); }

void TForm2::FormPaint() { Image1.Repaint(); }

void TForm2::FormClose(vcl::TCloseAction& action) { action = vcl::TCloseAction::caFree; }
