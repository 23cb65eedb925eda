// Windows on one small screen: 1024 x 600 at a scale of 1.5, 683 x 400 as
// the program counts (run with tests/vcl/screens/small.json and
// QT_SCALE_FACTOR=1.5). A saved position off the screen comes back with the
// whole window, frame included, in sight; a sizeable window that centres
// itself is made to fit the screen.
#include <cstdlib>
#include <string>

#include "tests/support/screens_fixture.h"

namespace {

TEST(SmallScreen, TheScreenIsTheOneAskedFor) {
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    EXPECT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 683, 400));
}

TEST(SmallScreen, ASavedPositionOffTheScreenComesBackFrameAndAll) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        int left;
        int top;
        bool rightEdge;   // pulled back to the screen's right edge
        bool bottomEdge;  // and to its bottom
    } cases[] = {
        {5000, 4000, true, true},            // both far off
        {500, 10, true, false},              // the right part off the screen
        {10, 350, false, true},              // the button row below the screen
        {683 - 335, 400 - 105, true, true},  // would fit were there no frame
        {100, 100, false, false},            // in sight: stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
        MainForm* form = MakeMainForm();
        form->SetLeft(c.left);
        form->SetTop(c.top);
        form->Show();
        const QRect outline = Outline(*form);
        EXPECT_TRUE(area.contains(outline)) << outline.x() << "," << outline.y() << " "
                                            << outline.width() << "x" << outline.height();
        EXPECT_EQ(outline.right() == area.right(), c.rightEdge);
        EXPECT_EQ(outline.bottom() == area.bottom(), c.bottomEdge);
        // The program still has the position it gave.
        EXPECT_EQ(form->Left(), c.left);
        EXPECT_EQ(form->Top(), c.top);
        vcl::Application->ResetForNextRun();
    }
}

TEST(SmallScreen, ASizeableWindowLargerThanTheScreenIsMadeToFitIt) {
    MakeMainForm()->Show();
    // As the word list editor: 500 x 400 with its frame, a border of 2.
    vcl::TForm editor("Form4");
    editor.SetBorderWidth(2);
    editor.SetPosition(vcl::TPosition::poDesktopCenter);
    editor.SetWidth(500);
    editor.SetHeight(400);
    int lastHeight = 0;
    editor.OnResize = [&] { lastHeight = editor.ClientHeight(); };
    editor.Show();
    const QRect outline = Outline(editor);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(outline)) << outline.height();
    EXPECT_EQ(outline.height(), area.height());
    // Its own layout follows: it was told of its new size.
    EXPECT_EQ(lastHeight, editor.ClientHeight());
    EXPECT_LT(editor.ClientHeight(), 400 - 4);
    // As wide as it was: that fits.
    EXPECT_EQ(editor.Peer().widget->width(), 500);
    // Centred across (to a pixel, at this scale).
    EXPECT_LE(std::abs((outline.left() - area.left()) - (area.right() - outline.right())), 1);
}

TEST(SmallScreen, AFixedWindowLargerThanTheScreenShowsItsTopLeft) {
    MakeMainForm()->Show();
    vcl::TForm large("Form3");
    large.SetBorderStyle(vcl::TBorderStyle::bsSingle);
    large.SetPosition(vcl::TPosition::poDesktopCenter);
    large.SetClientWidth(592);
    large.SetClientHeight(420);
    large.Show();
    const QRect outline = Outline(large);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(outline.top(), area.top());
    EXPECT_EQ(large.ClientHeight(), 420);  // a fixed window keeps its size
    EXPECT_TRUE(area.contains(QRect(outline.topLeft(), QSize(outline.width(), 1))));
}

}  // namespace
