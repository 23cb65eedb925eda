// The splash window: a borderless picture at the centre of the desktop,
// shown while the main window starts up. Its timer keeps the windows alive
// by processing one pending message at a time.
#pragma once

#include "platform/vcl/vcl.h"

class TForm2 : public vcl::TForm {
public:
    TForm2();
    ~TForm2() override;

    vcl::TImage Image1{*this, "Image1"};
    vcl::TTimer Timer1{*this};

    void Timer1Timer();
    void FormPaint();
    void FormClose(vcl::TCloseAction& action);
};

// Exists only while the main window starts up; null otherwise.
extern TForm2* Form2;
