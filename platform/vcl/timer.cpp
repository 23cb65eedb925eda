/*
 * Calls OnTimer from a Qt timer at a set interval; the constructor and both setters end in
 * Impl::Update, which brings the running QTimer in line with the stored state.
 */
#include <QTimer>

#include <algorithm>

#include "controls.h"
#include "peer.h"

namespace vcl {

struct TTimer::Impl {
    QTimer timer;
    bool enabled = true;
    unsigned interval = 1000;

    // A timer runs while enabled with a non-zero interval; a change starts
    // the interval anew.
    void Update() {
        timer.stop();
        // QTimer takes an int, so a longer interval, such as 0x80000000, is held to 0x7FFFFFFF
        // instead of turning negative.
        if (enabled && interval > 0) timer.start(static_cast<int>(std::min(interval, 0x7FFFFFFFu)));
    }
};

TTimer::TTimer(TForm&) : impl_(std::make_unique<Impl>()) {
    impl_->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&impl_->timer, &QTimer::timeout, &impl_->timer, [this] {
        if (OnTimer) {
            const TNotifyEvent handler = OnTimer;  // the handler may replace itself
            try {
                handler();
            } catch (...) {
                // An exception must not pass through Qt's event loop, so it is caught here.
                ShowEscapedException();
            }
        }
    });
    impl_->Update();
}
TTimer::~TTimer() = default;

bool TTimer::Enabled() const { return impl_->enabled; }
void TTimer::SetEnabled(bool enabled) {
    impl_->enabled = enabled;
    impl_->Update();
}
unsigned TTimer::Interval() const { return impl_->interval; }
void TTimer::SetInterval(unsigned milliseconds) {
    impl_->interval = milliseconds;
    impl_->Update();
}

}  // namespace vcl
