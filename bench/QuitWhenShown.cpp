// Linked into the start-time probes: the process ends as soon as its first window has been painted,
// so that its run time is the time from start to a shown window. VOVEVIR_PROBE_UNTIL chooses a later
// end: "idle", the first time the event loop waits for events after that paint (the work deferred
// past the first paint done); "campaigns" or "debrief", the main menu's Campaigns or Mission
// Debrief button pressed once it is idle, and the end when the loop is idle again with the screen
// it opened painted (the peak memory of the program at work). VOVEVIR_PROBE_PEAK names a file that
// receives the peak memory at the end.

#include <QAbstractEventDispatcher>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The process's own peak resident set (its VmHWM), into the file VOVEVIR_PROBE_PEAK names. Taken
// here: the kernel's figure for a child that a parent started with vfork includes the parent's.
void reportPeak() {
    const char* to = std::getenv("VOVEVIR_PROBE_PEAK");
    if (!to) return;
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return;
    char line[256];
    long kilobytes = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1) break;
    std::fclose(status);
    if (std::FILE* out = std::fopen(to, "w")) {
        std::fprintf(out, "%ld\n", kilobytes);
        std::fclose(out);
    }
}

[[noreturn]] void quit() {
    reportPeak();
    std::fflush(nullptr);
    std::_Exit(0);
}

class QuitWhenShown : public QObject {
public:
    QuitWhenShown() {
        const char* until = std::getenv("VOVEVIR_PROBE_UNTIL");
        const auto is = [until](const char* mode) { return until && std::strcmp(until, mode) == 0; };
        if (is("idle")) mode_ = Mode::Idle;
        if (is("campaigns")) {
            mode_ = Mode::Press;
            button_ = "Command1";
        }
        if (is("debrief")) {
            mode_ = Mode::Press;
            button_ = "Command5";
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType() ||
            !static_cast<QWidget*>(watched)->isWindow())
            return false;
        if (!painted_) {
            painted_ = true;
            // Which window it was, for a look by hand (the benchmark discards it).
            std::fprintf(stderr, "first painted window: %s\n", qPrintable(watched->objectName()));
            if (mode_ == Mode::Painted)
                // After the paint has been delivered, before anything else runs.
                QMetaObject::invokeMethod(qApp, [] { quit(); }, Qt::QueuedConnection);
            else
                whenIdle([this, menu = static_cast<QWidget*>(watched)] { idle(menu); });
        } else if (pressed_ && watched != menu_) {
            whenIdle([] { quit(); });
        }
        return false;
    }

private:
    enum class Mode { Painted, Idle, Press };

    // Runs `then` once, the next time the event loop waits for events.
    template <class Then> void whenIdle(Then then) {
        if (waiting_) return;
        waiting_ = true;
        auto* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                                       [this, connection, then] {
                                           QObject::disconnect(*connection);
                                           waiting_ = false;
                                           then();
                                       });
    }

    void idle(QWidget* menu) {
        if (mode_ == Mode::Idle) quit();
        auto* button = menu->findChild<QAbstractButton*>(QString::fromLatin1(button_));
        if (!button) {
            std::fprintf(stderr, "no button %s\n", button_);
            std::fflush(nullptr);
            std::_Exit(1);
        }
        menu_ = menu;
        pressed_ = true;
        button->click();
    }

    Mode mode_ = Mode::Painted;
    const char* button_ = "";
    bool painted_ = false;
    bool pressed_ = false;
    bool waiting_ = false;
    QWidget* menu_ = nullptr;
};

void installQuitWhenShown() {
    qApp->installEventFilter(new QuitWhenShown);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installQuitWhenShown)
