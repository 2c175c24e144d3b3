#pragma once
// The user feedback of the windows: message boxes, the hourglass, progress in window titles and
// status in the summary captions.

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "model/UserFeedback.h"

namespace vv {
class AppState;
}

namespace vv::shell {

class QtFeedback : public UserFeedback {
public:
    // Milliseconds of a clock that only moves forward.
    using Clock = std::function<std::int64_t()>;
    // The title of the message boxes. Without a clock the system's monotonic one is used; a test
    // gives its own, so that it decides when an interval has passed.
    explicit QtFeedback(QString title, Clock clock = {});

    // The Qt feedback installed in the state, or nullptr when another one (a test's, a script's) is.
    static QtFeedback* Of(AppState& app);

    // Windows whose titles show progress (the main menu, the campaign screens) and the labels that
    // show status captions. A window or label that is destroyed simply drops out.
    void addProgressWindow(QWidget* window);
    void addStatusLabel(QLabel* label);

    void Message(const std::string& text) override;
    using UserFeedback::Ask;
    bool Ask(const Question& question) override;
    void Busy(bool on) override;
    void Progress(const std::string& title) override;
    void Status(const std::string& caption) override;
    // Runs the pending events when YieldIntervalMs have passed since it last did, or since the
    // outermost Busy(true).
    void Yield() override;
    static constexpr int YieldIntervalMs = 16;

private:
    // The window a message box belongs to, so that it is modal over it.
    static QWidget* boxParent();

    template <typename T> struct Shown {
        QPointer<T> target;
        QString normal; // what it showed before the first progress or status text
        bool changed = false;
    };

    QString title_;
    int busyDepth_ = 0;
    Clock clock_;
    std::optional<std::int64_t> lastYield_; // when the events last ran (or the outermost Busy began)
    std::vector<Shown<QWidget>> windows_;
    std::vector<Shown<QLabel>> labels_;
};

} // namespace vv::shell
