// The application object and the desktop: the end of the session closes the
// main form once, work waits for the main form's first paint, and Qt's own
// texts are Japanese.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/vcl/vcl.h"
#include "tests/support/scripted_dialogs.h"

namespace {

int g_closes = 0;

class MainForm : public vcl::TForm {
public:
    MainForm() : vcl::TForm("Form1") {
        OnClose = [](vcl::TCloseAction&) { ++g_closes; };
    }
};

void ProcessEventsAFewTimes() {
    for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
}

TEST(SessionEnd, SignalClosesTheMainFormOnce) {
    for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signalNumber);
        g_closes = 0;
        MainForm* form = nullptr;
        vcl::Application->CreateForm(form);
        form->Show();
        std::raise(signalNumber);
        ProcessEventsAFewTimes();
        EXPECT_EQ(g_closes, 1);
        EXPECT_FALSE(form->Showing());
        EXPECT_TRUE(vcl::Application->Terminated());
        vcl::Application->ResetForNextRun();
    }
}

// The session manager's "die" arrives as a quit event of the application.
TEST(SessionEnd, SessionManagerEndClosesTheMainFormOnce) {
    g_closes = 0;
    MainForm* form = nullptr;
    vcl::Application->CreateForm(form);
    form->Show();
    for (int round = 0; round < 2; ++round) {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    }
    ProcessEventsAFewTimes();
    EXPECT_EQ(g_closes, 1);
    EXPECT_TRUE(vcl::Application->Terminated());
}

TEST(SessionEnd, WithoutAMainFormTheProgramEnds) {
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quit);
    EXPECT_TRUE(vcl::Application->Terminated());
}

// Work handed to WhenMainFormPainted runs once, in order, after the main
// form's first paint; a step that throws is shown and the next still runs;
// work handed over later runs at once; work left waiting when the loop ends
// never runs.
TEST(WhenMainFormPainted, RunsOnceAfterTheFirstPaintOfTheMainForm) {
    ScriptedDialogs dialogs;
    vcl::Application->SetTitle("title");
    dialogs.Expect("title", "boom", vcl::IDOK);
    int paints = 0;
    std::vector<int> paintsSeenBySteps;
    MainForm* form = nullptr;
    vcl::Application->CreateForm(form);
    form->OnPaint = [&] { ++paints; };
    vcl::Application->WhenMainFormPainted([&] { paintsSeenBySteps.push_back(paints); });
    vcl::Application->WhenMainFormPainted([] { throw std::runtime_error("boom"); });
    bool handedOverLaterRan = false;
    vcl::Application->WhenMainFormPainted([&] {
        paintsSeenBySteps.push_back(paints);
        // Work handed over once the paint is done runs from the loop at once.
        vcl::Application->WhenMainFormPainted([&] {
            handedOverLaterRan = true;
            QTimer::singleShot(50, [] { vcl::Application->Terminate(); });
        });
    });
    EXPECT_TRUE(paintsSeenBySteps.empty());
    {
        const QObject thisRun;  // should the paint never come
        QTimer::singleShot(10000, &thisRun, [] { vcl::Application->Terminate(); });
        vcl::Application->Run();
    }
    ASSERT_EQ(paintsSeenBySteps.size(), 2u);
    EXPECT_GE(paintsSeenBySteps[0], 1);
    EXPECT_EQ(paintsSeenBySteps[1], paintsSeenBySteps[0]);
    EXPECT_TRUE(handedOverLaterRan);
    vcl::Application->ResetForNextRun();

    // Ended before its loop ran: the work is dropped, not kept for a later run.
    bool ran = false;
    vcl::Application->CreateForm(form);
    vcl::Application->WhenMainFormPainted([&] { ran = true; });
    vcl::Application->Terminate();
    vcl::Application->Run();
    vcl::Application->ResetForNextRun();
    vcl::Application->CreateForm(form);
    vcl::Application->WhenMainFormPainted(
        [] { QTimer::singleShot(50, [] { vcl::Application->Terminate(); }); });
    vcl::Application->Run();
    EXPECT_FALSE(ran);
    vcl::Application->ResetForNextRun();
}

// The desktop entry is installed as <app id>.desktop; the windows name it.
TEST(Desktop, WindowsNameTheProgramsDesktopEntry) {
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(KESSAMIN_APP_ID));
}

TEST(QtTexts, AreJapanese) {
    QMessageBox box(QMessageBox::Question, QString(), QString(),
                    QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral(u"はい(&Y)"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral(u"いいえ(&N)"));

    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
    }
    EXPECT_TRUE(texts.contains(QStringLiteral(u"コピー(&C)"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral(u"貼り付け(&P)"))) << texts.join(u'|').toStdString();
}

// Runs `show`, which opens a real modal box, and hands the box to `answer`
// once it stands; a box still open after 5 s is closed, so no test hangs.
void WithTheBox(const std::function<void()>& show,
                const std::function<void(QMessageBox&)>& answer) {
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        answering.stop();
        answer(*box);
    });
    answering.start(5);
    QTimer safety;
    QObject::connect(&safety, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    safety.start(5000);
    show();
}

// The real box of a question asked about many things in a row: Qt's own
// "Yes to all" and "No to all" in Japanese beside Yes and No, Return for
// Yes, Escape for No, each button its own answer.
TEST(YesNoToAllBox, ButtonsAndKeys) {
    struct Case {
        const char* name;
        std::function<void(QMessageBox&)> act;
        int answer;
    };
    const Case cases[] = {
        {"Return", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, vcl::IDYES},
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, vcl::IDNO},
        {"YesToAll", [](QMessageBox& box) { box.button(QMessageBox::YesToAll)->click(); },
         vcl::IDYESTOALL},
        {"NoToAll", [](QMessageBox& box) { box.button(QMessageBox::NoToAll)->click(); },
         vcl::IDNOTOALL},
        {"No", [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, vcl::IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList texts;
        int answered = 0;
        WithTheBox([&] { answered = vcl::MessageBoxYesNoToAll("x", "caption", 0); },
                   [&](QMessageBox& box) {
                       for (const QAbstractButton* button : box.buttons()) texts << button->text();
                       c.act(box);
                   });
        EXPECT_EQ(answered, c.answer);
        ASSERT_EQ(texts.size(), 4) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral(u"はい(&Y)"))) << texts.join(u'|').toStdString();
        for (const QString& text : texts) {
            EXPECT_FALSE(text.contains(QStringLiteral("All"))) << text.toStdString();
        }
    }
}

// The real box of a question that can be called off: Yes, No and Cancel;
// Return answers Yes, Escape and the close box Cancel, never No.
TEST(YesNoCancelBox, ButtonsAndKeys) {
    struct Case {
        const char* name;
        std::function<void(QMessageBox&)> act;
        int answer;
    };
    const Case cases[] = {
        {"Return", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, vcl::mrYes},
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, vcl::mrCancel},
        {"closed", [](QMessageBox& box) { box.close(); }, vcl::mrCancel},
        {"No", [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, vcl::mrNo},
        {"Cancel", [](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); },
         vcl::mrCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int buttons = 0;
        int answered = 0;
        WithTheBox(
            [&] {
                answered = vcl::MessageDlg("x", vcl::TMsgDlgType::mtConfirmation,
                                           vcl::TMsgDlgButtons::mbYesNoCancel, 0);
            },
            [&](QMessageBox& box) {
                buttons = static_cast<int>(box.buttons().size());
                c.act(box);
            });
        EXPECT_EQ(answered, c.answer);
        EXPECT_EQ(buttons, 3);
    }
    // The Win32 form of the same box.
    int answered = 0;
    WithTheBox([&] { answered = vcl::MessageBox("x", "caption", vcl::MB_YESNOCANCEL); },
               [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(answered, vcl::IDCANCEL);
}

// What the real box shows for what `show` asks, as the user sees it.
struct ShownBox {
    QString text;
    Qt::TextFormat format = Qt::AutoText;
};
ShownBox ShowAndRead(const std::function<void()>& show) {
    ShownBox shown;
    WithTheBox(show, [&](QMessageBox& box) {
        shown = {box.text(), box.textFormat()};
        box.button(QMessageBox::Ok)->click();
    });
    return shown;
}

// The real box shows the program's CP932 text, then a text in the system's
// own characters (a path naming a folder CP932 cannot hold) as it is.
TEST(MessageBox, ShowsTheSystemTextAfterTheProgramsText) {
    // "登録" and a line end, in CP932.
    const ShownBox shown = ShowAndRead(
        [] { vcl::ShowMessage("\x93\x6f\x98\x5e\r\n", vcl::SystemText{"/tmp/pr\xc3\xa9/x.txt"}); });
    EXPECT_EQ(shown.text, QStringLiteral(u"登録\n/tmp/pré/x.txt")) << shown.text.toStdString();
}

// A phrase whose words look like markup is shown as typed, never formatted
// (nor an image of the named file loaded).
TEST(MessageBox, ShowsMarkupAsPlainText) {
    const ShownBox shown =
        ShowAndRead([] { vcl::ShowMessage("<b>x</b><img src=\"/etc/x.png\">"); });
    EXPECT_EQ(shown.text, QStringLiteral(u"<b>x</b><img src=\"/etc/x.png\">"));
    EXPECT_EQ(shown.format, Qt::PlainText);
}

}  // namespace
