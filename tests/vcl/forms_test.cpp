// Forms and the application object: closing, freeing, the main form, the
// end request, window sizes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "platform/vcl/peer.h"
#include "platform/vcl/qt_application.h"
#include "platform/vcl/vcl.h"

namespace {

using vcl::TCloseAction;

// Qt carries out deleteLater through a posted DeferredDelete event, which normally waits for the
// event loop. These tests run outside a loop, so the event is delivered by hand; the null receiver
// means the events of all objects.
void FlushDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(FormClose, AsksFirstAndHidesByDefault) {
    vcl::TForm form("Form3");
    std::vector<std::string> events;
    bool allow = false;
    // The first Close is refused here, so it logs only "query" and the form stays up. The second
    // is allowed and goes on to OnClose, which gives the three entries checked at the end.
    form.OnCloseQuery = [&](bool& canClose) {
        events.push_back("query");
        canClose = allow;
    };
    // The action already holds the default when the handler runs; leaving it alone hides the form.
    form.OnClose = [&](TCloseAction& action) {
        events.push_back(action == TCloseAction::caHide ? "close caHide" : "close other");
    };
    form.Show();
    form.Close();
    EXPECT_TRUE(form.Showing());
    allow = true;
    form.Close();
    EXPECT_FALSE(form.Showing());
    EXPECT_EQ(events, (std::vector<std::string>{"query", "query", "close caHide"}));
}

TEST(FormClose, TheWindowSystemsCloseBoxTakesTheSameWay) {
    vcl::TForm form("Form3");
    int queries = 0;
    // The handler leaves its argument untouched and the form still closes, so the flag must come
    // in as true.
    form.OnCloseQuery = [&](bool&) { ++queries; };
    form.Show();
    form.Peer().widget->close();
    EXPECT_EQ(queries, 1);
    EXPECT_FALSE(form.Showing());
}

TEST(FormClose, CaFreeDeletesTheFormFromTheEventLoop) {
    // Made with new because caFree hands the deletion to the form itself; a form on the stack
    // would be destroyed twice.
    auto* form = new vcl::TForm("Form4");
    bool destroyed = false;
    // The widget's destroyed signal tells of the deletion without reading the form, whose pointer
    // must not be used once the deferred deletes have run.
    QObject::connect(form->Peer().widget, &QObject::destroyed, [&] { destroyed = true; });
    form->OnClose = [](TCloseAction& action) { action = TCloseAction::caFree; };
    form->Show();
    form->Close();
    EXPECT_FALSE(destroyed);  // the closing code may still use it
    EXPECT_FALSE(form->Showing());
    FlushDeferredDeletes();
    EXPECT_TRUE(destroyed);
}

// CreateForm constructs the form and runs OnCreate before it returns, so a test cannot set a
// handler in between. The constructor therefore installs it, and the static pointers carry in what
// it checks and where the destructor logs.
struct Recorded : vcl::TForm {
    static std::vector<std::string>* log;
    static Recorded** self;
    std::string tag;
    explicit Recorded(const char* name = "FormX") : vcl::TForm(name) {
        OnCreate = [this] {
            // The reference is set and the main form known when OnCreate runs.
            if (self) {
                EXPECT_EQ(*self, this);
            }
            EXPECT_NE(vcl::Application->MainForm(), nullptr);
        };
    }
    // The tag is read at destruction, so a test may set it after CreateForm returns. Without a log
    // nothing is recorded.
    ~Recorded() override {
        if (log) log->push_back("destroyed " + tag);
    }
};
std::vector<std::string>* Recorded::log = nullptr;
Recorded** Recorded::self = nullptr;

TEST(ApplicationForms, TheFirstFormIsTheMainFormAndFormsGoLastFirst) {
    std::vector<std::string> log;
    Recorded::log = &log;
    Recorded* first = nullptr;
    Recorded* second = nullptr;
    // Points at the very variable CreateForm is to fill, so the handler can see that it was
    // assigned before OnCreate ran. It must be moved to the next variable before each further
    // form, or the comparison would fail.
    Recorded::self = &first;
    vcl::Application->CreateForm(first);
    Recorded::self = &second;
    vcl::Application->CreateForm(second);
    Recorded::self = nullptr;
    first->tag = "first";
    second->tag = "second";
    EXPECT_EQ(vcl::Application->MainForm(), first);
    vcl::Application->DestroyForms();
    EXPECT_EQ(log, (std::vector<std::string>{"destroyed second", "destroyed first"}));
    EXPECT_EQ(vcl::Application->MainForm(), nullptr);
    // The log is a local of this test; a form destroyed later would otherwise write to a dead
    // vector.
    Recorded::log = nullptr;
}

TEST(ApplicationForms, AFormDeletedEarlyIsNoLongerOwned) {
    Recorded* form = nullptr;
    vcl::Application->CreateForm(form);
    Recorded* other = nullptr;
    vcl::Application->CreateForm(other);
    delete other;                      // a form freed before the end
    vcl::Application->DestroyForms();  // must not free it again
    SUCCEED();
}

TEST(ApplicationRun, AnEndRequestMadeBeforeRunStaysInForce) {
    vcl::Application->Terminate();
    // Handling the pending events must not use up the request: Terminated() still holds
    // afterwards, and Run returns without waiting for the timer.
    vcl::Application->ProcessMessages();
    EXPECT_TRUE(vcl::Application->Terminated());
    QTimer safety;  // ends a loop that should not have run
    bool loopRan = false;
    QObject::connect(&safety, &QTimer::timeout, [&] {
        loopRan = true;
        QCoreApplication::exit(0);
    });
    safety.start(3000);
    vcl::Application->Run();
    EXPECT_FALSE(loopRan);
}

TEST(ApplicationRun, ClosingTheMainFormEndsTheLoop) {
    Recorded* main = nullptr;
    vcl::Application->CreateForm(main);
    int closes = 0;
    main->OnClose = [&](TCloseAction& action) {
        ++closes;
        // The main form starts with caFree, where the other forms above start with caHide.
        EXPECT_EQ(action, TCloseAction::caFree);
    };
    // Queued before Run, since Run blocks; it fires inside the loop. After Run the test no longer
    // touches the form, which caFree gives up for deletion.
    QTimer::singleShot(50, [&] {
        EXPECT_TRUE(main->Showing());  // Run shows the main form
        main->Close();
    });
    QTimer safety;
    bool timedOut = false;
    QObject::connect(&safety, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(0);
    });
    safety.start(5000);
    vcl::Application->Run();
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(vcl::Application->Terminated());
}

TEST(ApplicationRun, TerminateDuringRunQuits) {
    // The request comes from within the running loop after about 20 ms; the limit of 3000 ms
    // leaves wide room for a slow machine.
    QTimer::singleShot(20, [] { vcl::Application->Terminate(); });
    QElapsedTimer clock;
    clock.start();
    vcl::Application->Run();
    EXPECT_LT(clock.elapsed(), 3000);
}

TEST(FormWindow, FixedBordersKeepTheClientSizeAndSizeableOnesDoNot) {
    vcl::TForm fixed("Form2");
    fixed.SetBorderStyle(vcl::TBorderStyle::bsNone);
    fixed.SetBorderIcons(0);
    // The border lies outside the client area on both sides: 480 + 2 + 2 = 484 wide and 200 + 2 +
    // 2 = 204 high. The image at client 0,0 therefore stands at 2,2 in the window.
    fixed.SetBorderWidth(2);
    fixed.SetClientWidth(480);
    fixed.SetClientHeight(200);
    vcl::TImage image(fixed, "Image1");
    image.SetBounds(0, 0, 480, 200);
    fixed.SetPosition(vcl::TPosition::poDesktopCenter);
    fixed.Show();
    QWidget* window = fixed.Peer().widget;
    EXPECT_EQ(fixed.ClientWidth(), 480);
    EXPECT_EQ(fixed.ClientHeight(), 200);
    EXPECT_EQ(window->size(), QSize(484, 204));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    QWidget* picture = window->findChild<QWidget*>(QStringLiteral("Image1"));
    EXPECT_EQ(picture->mapTo(window, QPoint(0, 0)), QPoint(2, 2));
    // Centring goes by the outer width of 484, not the client's 480: on a screen 1920 wide, Left
    // is 718.
    EXPECT_EQ(fixed.Left(), (vcl::ScreenWidth() - 484) / 2);

    vcl::TForm main("Form1");
    main.SetBorderStyle(vcl::TBorderStyle::bsSingle);
    main.SetBorderIcons(vcl::biSystemMenu | vcl::biMinimize);
    EXPECT_FALSE(main.Peer().widget->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(main.Peer().widget->windowFlags() & Qt::WindowMinimizeButtonHint);

    vcl::TForm settings("Form3");
    settings.SetBorderStyle(vcl::TBorderStyle::bsSingle);
    settings.SetBorderIcons(0);
    EXPECT_FALSE(settings.Peer().widget->windowFlags() & Qt::WindowCloseButtonHint);

    vcl::TForm editor("Form4");
    int resizes = 0;
    editor.OnResize = [&] { ++resizes; };
    // The form was never shown, yet setting its size from code runs OnResize, and just once.
    editor.SetClientWidth(500);
    EXPECT_EQ(resizes, 1);
    EXPECT_NE(editor.Peer().widget->minimumSize(), editor.Peer().widget->maximumSize());
}

TEST(FormWindow, MinimisesOnRequest) {
    vcl::TForm form("Form1");
    form.Show();
    form.SetWindowState(vcl::TWindowState::wsMinimized);
    EXPECT_EQ(form.WindowState(), vcl::TWindowState::wsMinimized);
    form.SetWindowState(vcl::TWindowState::wsNormal);
    EXPECT_EQ(form.WindowState(), vcl::TWindowState::wsNormal);
}

TEST(FormWindow, TimersTickWhileARealModalMessageBoxIsOpen) {
    vcl::TForm form("Form1");
    vcl::TTimer timer(form);
    timer.SetInterval(10);
    int ticks = 0;
    // Stays -1 unless the closer shuts the box, so a box closed by the safety timer fails the last
    // check.
    int ticksWhenClosed = -1;
    timer.OnTimer = [&] { ++ticks; };
    timer.SetEnabled(true);
    // Closes the box once the timer has ticked a few times behind it.
    QTimer closer;
    // MessageBox blocks until the box is gone, so both helper timers must be running beforehand;
    // they work from the loop the box itself runs.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box && ticks >= 5) {
            ticksWhenClosed = ticks;
            box->close();
        }
    });
    closer.start(5);
    QTimer safety;
    QObject::connect(&safety, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    safety.start(5000);
    EXPECT_EQ(vcl::MessageBox("tick", "caption", vcl::MB_OK), vcl::IDOK);
    EXPECT_GE(ticksWhenClosed, 5);
}

TEST(FormWindow, TimersStopWhenDisabledOrWithoutInterval) {
    vcl::TForm form("Form1");
    vcl::TTimer timer(form);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000u);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    // No interval means no ticks even while enabled, unlike a plain QTimer, which at 0 fires on
    // every pass of the loop.
    timer.SetInterval(0);
    QTest::qWait(30);
    // The timer is briefly live at 5 ms, but no events are handled before it is disabled, so no
    // tick can slip in.
    timer.SetInterval(5);
    timer.SetEnabled(false);
    QTest::qWait(30);
    EXPECT_EQ(ticks, 0);
}

// Under Wayland the window system keeps windows' positions to itself and
// Qt reports 0,0 for every window: a form's position is then the one the
// program gave it (the saved one, saved again as it was), never 0,0.
TEST(FormPosition, OnlyWaylandHidesWhereWindowsStand) {
    // Both Wayland platform names must be recognised, the plain one and the one with a suffix.
    const struct {
        const char* platform;
        bool reported;
    } cases[] = {{"wayland", false},
                 {"wayland-egl", false},
                 {"xcb", true},
                 {"offscreen", true},
                 {"eglfs", true}};
    for (const auto& c : cases)
        EXPECT_EQ(vcl::ReportsWindowPositions(QString::fromLatin1(c.platform)), c.reported)
            << c.platform;
}

}  // namespace
