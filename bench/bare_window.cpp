// A bare Qt window to compare the program's main window with: one window
// holding line edits, shown at once (see window_probe.h). Spinning, a 10 ms
// timer sets each edit's text to the next word.
//
//   bare_window paint | spin <seconds> [<edits> [<word file>]]
//
// The word file holds one word per line (default: short built-in words).
// PROBE_PHASES=1 also prints when the application was made. Spinning, it
// also prints the longest time between two steps from the first paint on.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/window_probe.h"

int main(int argc, char** argv) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    const bool spin = argc >= 3 && std::strcmp(argv[1], "spin") == 0;
    const int seconds = spin ? std::atoi(argv[2]) : 0;
    const int editCount = argc >= 4 ? std::atoi(argv[3]) : 1;
    QApplication application(argc, argv);
    if (std::getenv("PROBE_PHASES")) {
        std::printf("application %.1f ms\n", static_cast<double>(sinceMain.nsecsElapsed()) / 1e6);
    }

    QStringList words = {QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")};
    if (argc >= 5) {
        QFile file(QString::fromLocal8Bit(argv[4]));
        if (file.open(QIODevice::ReadOnly)) {
            words.clear();
            for (const QByteArray& line : file.readAll().split('\n')) {
                if (!line.trimmed().isEmpty()) words.append(QString::fromUtf8(line.trimmed()));
            }
        }
    }

    QWidget window;
    window.setObjectName(QStringLiteral("Bare"));
    auto* layout = new QVBoxLayout(&window);
    std::vector<QLineEdit*> edits;
    for (int i = 0; i < editCount; ++i) {
        edits.push_back(new QLineEdit);
        edits.back()->setReadOnly(true);
        layout->addWidget(edits.back());
    }
    qsizetype next = 0;
    QTimer timer;
    timer.setInterval(10);
    probe::StepGaps steps;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        steps.Step();
        for (QLineEdit* edit : edits) {
            edit->setText(words[next]);
            next = (next + 1) % words.size();
        }
    });
    probe::FirstPaint watch(
        "Bare",
        [&] {
            probe::OnFirstPaint(sinceMain, 0, spin, seconds, [&] {
                if (spin) steps.Print(10);
                std::exit(0);
            });
        },
        [&] {
            if (spin) steps.Start();
        });
    application.installEventFilter(&watch);
    window.show();
    timer.start();
    return application.exec();
}
