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
#include <vector>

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
// top-level window named `window` it runs `painted`, after the paint, and
// `atPaint` (when given) as the paint event comes, before anything the
// paint hands on to the message loop.
class FirstPaint : public QObject {
public:
    FirstPaint(const char* window, std::function<void()> painted,
               std::function<void()> atPaint = {})
        : window_(QLatin1String(window)), painted_(std::move(painted)),
          atPaint_(std::move(atPaint)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && watched->objectName() == window_) {
            done_ = true;
            if (atPaint_) atPaint_();
            // After the paint has been handed on.
            QTimer::singleShot(0, painted_);
        }
        return false;
    }

private:
    QString window_;
    std::function<void()> painted_;
    std::function<void()> atPaint_;
    bool done_ = false;
};

// The steps of a spin timer from the first paint on: how long the window
// stood still at most. The paint counts as the first step; PROBE_STEPS=1
// prints every step's time.
class StepGaps {
public:
    void Start() {
        clock_.start();
        stepsMs_.push_back(0);
    }
    void Step() {
        if (clock_.isValid()) stepsMs_.push_back(static_cast<double>(clock_.nsecsElapsed()) / 1e6);
    }
    void Print(unsigned intervalMs) const {
        if (stepsMs_.empty()) return;
        double longest = 0;
        double longestAt = 0;
        for (std::size_t i = 1; i < stepsMs_.size(); ++i) {
            if (stepsMs_[i] - stepsMs_[i - 1] > longest) {
                longest = stepsMs_[i] - stepsMs_[i - 1];
                longestAt = stepsMs_[i - 1];
            }
        }
        // No step at all is one gap until now.
        if (stepsMs_.size() == 1) longest = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
        std::printf(
            "spin steps %zu, longest gap %.1f ms (%.1f intervals of %u ms), %.0f ms after paint; "
            "first step %.1f ms after paint\n",
            stepsMs_.size() - 1, longest, intervalMs > 0 ? longest / intervalMs : 0.0, intervalMs,
            longestAt, stepsMs_.size() > 1 ? stepsMs_[1] : longest);
        if (std::getenv("PROBE_STEPS")) {
            for (const double at : stepsMs_) std::printf("step %.2f ms\n", at);
        }
    }

private:
    QElapsedTimer clock_;
    std::vector<double> stepsMs_;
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
        std::printf("first paint %.1f ms, less the pause %.1f ms, peak %ld KiB\n", paintedMs,
                    paintedMs - pauseMs, PeakKiB());
        quit();
        return;
    }
    const double cpuBefore = CpuSeconds();
    auto* const wall = new QElapsedTimer;
    wall->start();
    QTimer::singleShot(seconds * 1000, [cpuBefore, wall, quit] {
        const double cpu = CpuSeconds() - cpuBefore;
        const double elapsed = static_cast<double>(wall->nsecsElapsed()) / 1e9;
        std::printf("spin cpu %.3f s in %.3f s = %.2f %% of a core\n", cpu, elapsed,
                    100.0 * cpu / elapsed);
        delete wall;
        quit();
    });
}

}  // namespace probe
