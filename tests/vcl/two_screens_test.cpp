// Windows on two screens side by side, 1024 x 600 on the left and 1280 x 800
// on the right (run with tests/vcl/screens/two.json): a saved position comes
// back whole on one screen, frame included, and a window that centres
// itself opens on the screen of the main window.
#include <string>

#include "tests/support/screens_fixture.h"

namespace {

const QRect kLeft(0, 0, 1024, 600);
const QRect kRight(1024, 0, 1280, 800);

TEST(TwoScreens, TheScreensAreTheOnesAskedFor) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    EXPECT_EQ(QGuiApplication::screens().at(0)->availableGeometry(), kLeft);
    EXPECT_EQ(QGuiApplication::screens().at(1)->availableGeometry(), kRight);
}

TEST(TwoScreens, ASavedPositionComesBackWholeOnTheScreenThatHoldsMostOfIt) {
    const struct {
        int left;
        int top;
        QRect screen;
    } cases[] = {
        {2290, 790, kRight},  // over the right screen's bottom right corner
        {2000, 700, kRight},  // its button row below the right screen
        {800, 100, kLeft},    // mostly on the left screen, across the seam
        {900, 100, kRight},   // mostly on the right one
        {700, 580, kLeft},    // below the left screen, mostly
        {800, 580, kRight},   // mostly where the right one goes on down
        {-500, -500, kLeft},  // off both: the primary screen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
        MainForm* form = MakeMainForm();
        form->SetLeft(c.left);
        form->SetTop(c.top);
        form->Show();
        const QRect outline = Outline(*form);
        EXPECT_EQ(ScreenHolding(outline), c.screen) << outline.x() << "," << outline.y() << " "
                                                    << outline.width() << "x" << outline.height();
        vcl::Application->ResetForNextRun();
    }
}

TEST(TwoScreens, AWindowThatCentresItselfOpensOnTheScreenOfTheMainWindow) {
    for (const QRect& screen : {kRight, kLeft}) {
        SCOPED_TRACE(screen.x());
        MainForm* main = MakeMainForm();
        main->SetLeft(screen.x() + 40);
        main->SetTop(30);
        main->Show();
        // As the settings window (fixed) and the word list editor (sizeable).
        vcl::TForm settings("Form3");
        settings.SetBorderStyle(vcl::TBorderStyle::bsSingle);
        settings.SetPosition(vcl::TPosition::poDesktopCenter);
        settings.SetClientWidth(592);
        settings.SetClientHeight(373);
        vcl::TForm editor("Form4");
        editor.SetPosition(vcl::TPosition::poDesktopCenter);
        editor.SetWidth(500);
        editor.SetHeight(400);
        for (vcl::TForm* form : {&settings, &editor}) {
            form->Show();
            const QRect outline = Outline(*form);
            EXPECT_EQ(ScreenHolding(outline), screen) << form->Name();
            EXPECT_EQ(outline.center().x() / 2, screen.center().x() / 2) << form->Name();
        }
        // Hidden and opened again once the main window stands on the other
        // screen: it follows, as long as the user has not moved it.
        const QRect other = screen == kRight ? kLeft : kRight;
        main->SetLeft(other.x() + 40);
        settings.Hide();
        settings.Show();
        EXPECT_EQ(ScreenHolding(Outline(settings)), other);
        editor.Peer().widget->move(screen.x() + 10, 10);  // as the user drags it
        QCoreApplication::processEvents();
        editor.Hide();
        editor.Show();
        EXPECT_EQ(Outline(editor).topLeft(), QPoint(screen.x() + 10, 10));
        settings.Hide();
        editor.Hide();
        vcl::Application->ResetForNextRun();
    }
}

}  // namespace
