// What the window probes measure, the same way for the program's main window
// and for a bare Qt window: the time from the start of main to the window's
// first paint, the peak memory at that moment, and the processor time of a
// stretch of spinning.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

namespace probe {

inline double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

inline long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Watches every event of the application; at the first paint of the
// top-level window named `window` it runs `painted`.
class FirstPaint : public QObject {
public:
    FirstPaint(const char* window, std::function<void()> painted)
        : window_(QLatin1String(window)), painted_(std::move(painted)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && watched->objectName() == window_) {
            done_ = true;
            // After the paint has been handed on.
            QTimer::singleShot(0, painted_);
        }
        return false;
    }

private:
    QString window_;
    std::function<void()> painted_;
    bool done_ = false;
};

// Mode "paint": prints the first paint time and the peak memory, then ends.
// Mode "spin <seconds>": after the first paint, lets the window run that long
// and prints the processor time it took.
inline void OnFirstPaint(const QElapsedTimer& sinceMain, double pauseMs, bool spin, int seconds,
                         const std::function<void()>& quit) {
    const double paintedMs = static_cast<double>(sinceMain.nsecsElapsed()) / 1e6;
    // PROBE_SMAPS=<file> keeps the memory map of that moment, to see where
    // the resident memory lies.
    if (const char* smaps = std::getenv("PROBE_SMAPS")) {
        std::ofstream(smaps) << std::ifstream("/proc/self/smaps").rdbuf();
    }
    if (!spin) {
        std::printf("first paint %.1f ms, less the pause %.1f ms, peak %ld KiB\n", paintedMs, paintedMs - pauseMs,
                    PeakKiB());
        quit();
        return;
    }
    const double cpuBefore = CpuSeconds();
    auto* const wall = new QElapsedTimer;
    wall->start();
    QTimer::singleShot(seconds * 1000, [cpuBefore, wall, quit] {
        const double cpu = CpuSeconds() - cpuBefore;
        const double elapsed = static_cast<double>(wall->nsecsElapsed()) / 1e9;
        std::printf("spin cpu %.3f s in %.3f s = %.2f %% of a core\n", cpu, elapsed, 100.0 * cpu / elapsed);
        delete wall;
        quit();
    });
}

}  // namespace probe
