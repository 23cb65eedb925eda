// The program itself, started as main.cpp starts it, with a watch on its
// main window (see window_probe.h). Run it from a copy in a folder of its
// own: that folder is its program folder.
//
//   kessamin_probe paint | spin <seconds>
//
// PROBE_PHASES=1 also prints when the application and the main window were
// made. In paint mode the probe waits for the settings window, which is
// made after the first paint, and prints the peak memory with it too. In
// spin mode it also prints the longest time between two steps of the spin
// timer from the first paint on (the paint itself counting as the first),
// against the timer's interval; PROBE_STEPS=1 prints every step's time.
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/unit1.h"
#include "bench/window_probe.h"
#include "forms/unit3.h"
#include "platform/vcl/vcl.h"

namespace {

QElapsedTimer sinceMain;
double initializedMs = 0;
double pauseEndMs = 0;
double formMadeMs = 0;

double NowMs() { return static_cast<double>(sinceMain.nsecsElapsed()) / 1e6; }

// The monotonic clock, which `perf record -k CLOCK_MONOTONIC` stamps its
// samples with, so that a profile can be cut into the phases.
double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}
double formMadeAt = 0;
double initializedAt = 0;

// The spin timer's steps from the first paint on.
probe::StepGaps steps;

// The main window, noting when the start-up steps end: the two-second pause
// begins there and ends when the main window's creation is over.
class TimedForm1 : public TForm1 {
public:
    TimedForm1() {
        Form1 = this;
        formMadeMs = NowMs();
        formMadeAt = MonotonicSeconds();
        Timer1.OnTimer = [this, step = Timer1.OnTimer] {
            steps.Step();
            step();
        };
    }
    void InitializeMainWindow() override {
        TForm1::InitializeMainWindow();
        initializedMs = NowMs();
        initializedAt = MonotonicSeconds();
    }
};

}  // namespace

int main(int argc, char** argv) {
    sinceMain.start();
    const bool spin = argc >= 3 && std::strcmp(argv[1], "spin") == 0;
    const int seconds = spin ? std::atoi(argv[2]) : 0;
    vcl::TApplication application(argc, argv);
    if (std::getenv("PROBE_PHASES")) std::printf("application %.1f ms\n", NowMs());
    application.Initialize();
    application.SetTitle("kessamin");
    // In paint mode the probe ends once both the first paint and the making
    // of the settings window, which comes right after it, are reported.
    bool paintReported = false;
    bool settingsWindowReported = false;
    probe::FirstPaint watch(
        "Form1",
        [&] {
            probe::OnFirstPaint(sinceMain, pauseEndMs - initializedMs, spin, seconds, [&] {
                paintReported = true;
                if (spin) {
                    steps.Print(Form1 != nullptr ? Form1->Timer1.Interval() : 0);
                    std::exit(0);
                }
                if (settingsWindowReported) std::exit(0);
            });
        },
        [spin] {
            if (spin) steps.Start();
        });
    QCoreApplication::instance()->installEventFilter(&watch);
    TimedForm1* form = nullptr;
    application.CreateForm(form);
    pauseEndMs = NowMs();
    application.WhenMainFormPainted(CreateSettingsWindow);
    if (!spin) {
        application.WhenMainFormPainted([&] {
            std::printf("with the settings window: peak %ld KiB\n", probe::PeakKiB());
            settingsWindowReported = true;
            if (paintReported) std::exit(0);
        });
    }
    if (std::getenv("PROBE_PHASES")) {
        std::printf("main window made %.1f ms, start-up steps done %.1f ms (less the pause)\n",
                    formMadeMs, initializedMs);
        std::printf(
            "monotonic clock: main window made %.6f, start-up steps done %.6f, pause over %.6f\n",
            formMadeAt, initializedAt, MonotonicSeconds());
    }
    application.Run();
    return 0;
}
