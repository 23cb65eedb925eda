// Forms on the screens Qt's offscreen platform is given (tests/vcl/screens/
// *.json, named by QT_QPA_PLATFORM): a main form made as the program makes
// its own, so that other forms open on its screen, and what a window
// system shows of a window, its frame included.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include "platform/vcl/peer.h"
#include "platform/vcl/vcl.h"

// The first form the application makes is its main form.
struct MainForm : vcl::TForm {
    MainForm() : vcl::TForm("Form1") {
        SetBorderStyle(vcl::TBorderStyle::bsSingle);
        SetBorderIcons(vcl::biSystemMenu | vcl::biMinimize);
        SetClientWidth(335);
        SetClientHeight(105);
    }
};

inline MainForm* MakeMainForm() {
    MainForm* form = nullptr;
    vcl::Application->CreateForm(form);
    return form;
}

// The window, frame and all, as the window system shows it.
inline QRect Outline(const vcl::TForm& form) {
    QCoreApplication::processEvents();
    return form.Peer().widget->frameGeometry();
}

// The area windows may take on the screen that holds all of `outline`, or
// an empty rectangle when none does.
inline QRect ScreenHolding(const QRect& outline) {
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(outline)) return screen->availableGeometry();
    return {};
}
