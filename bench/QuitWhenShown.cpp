// Linked into the start-time probes: the process ends as soon as its first window has been painted,
// so that its run time is the time from start to a shown window.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class QuitWhenShown : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!painted_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            painted_ = true;
            // Which window it was, for a look by hand (the benchmark discards it).
            std::fprintf(stderr, "first painted window: %s\n", qPrintable(watched->objectName()));
            // After the paint has been delivered, before anything else runs.
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    std::fflush(nullptr);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool painted_ = false;
};

void installQuitWhenShown() {
    qApp->installEventFilter(new QuitWhenShown);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installQuitWhenShown)
