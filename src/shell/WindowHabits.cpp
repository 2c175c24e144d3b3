#include "shell/WindowHabits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace vv::shell {
namespace {

constexpr const char* habitsInstalled = "vovevirWindowHabits";
// How long a window manager may take to frame a new window.
constexpr int framingDelayMs = 250;

// A dialog at least as wide as its title, which the window manager would otherwise cut short
// ("Change...Status"): room for the title in a bold face and the frame's buttons.
void fitTitle(QDialog* dialog) {
    QFont font = dialog->font();
    font.setBold(true);
    const int needed =
        QFontMetrics(font).horizontalAdvance(dialog->windowTitle()) + 8 * QFontMetrics(font).height();
    if (dialog->width() >= needed) return;
    if (dialog->minimumWidth() == dialog->maximumWidth())
        dialog->setFixedWidth(needed); // a message box fixes its own size
    else
        dialog->setMinimumWidth(needed);
    dialog->resize(needed, dialog->height());
}

// The frame the window manager puts around `window`: its own once known, else that of another
// framed window of the program, else a guess from the style. The offset is where the window sits
// inside its frame when its own frame is not known yet (it is then placed by its own corner).
struct Frame {
    QSize border;
    QPoint clientOffset;
    bool own = false;
};

Frame frameOf(const QWidget* window) {
    // The last frame seen around a window of the program: the window manager frames them all alike,
    // and a screen that replaces another is shown after that one is hidden.
    static Frame lastSeen;
    const QSize own = window->frameGeometry().size() - window->size();
    if (!own.isEmpty()) {
        lastSeen = {own, window->geometry().topLeft() - window->frameGeometry().topLeft()};
        return {own, {}, true};
    }
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible()) continue;
        const QRect outer = other->frameGeometry();
        const QRect inner = other->geometry();
        if (outer.size() != inner.size())
            return {outer.size() - inner.size(), inner.topLeft() - outer.topLeft()};
    }
    if (!lastSeen.border.isEmpty()) return lastSeen;
    const int edge = window->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const QSize border(2 * edge, window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * edge);
    return {border, QPoint(edge, border.height() - edge)};
}

// Every window fully on its screen: no larger than the free area (as far as its layout lets it
// shrink) and moved in from the edges.
void fitOnScreen(QWidget* window) {
    const QScreen* display = window->screen();
    if (!display) return;
    const QRect area = display->availableGeometry();
    const Frame frame = frameOf(window);
    const QSize border = frame.border;
    const QPoint clientOffset = frame.clientOffset;
    const QSize room = (area.size() - border).expandedTo(window->minimumSize());
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
    // A window placed by nobody yet is left to the window manager, which places it on the screen.
    if (!window->testAttribute(Qt::WA_Moved)) return;
    // The frame's rectangle as it will be.
    QRect outer(frame.own ? window->frameGeometry().topLeft() : window->geometry().topLeft() - clientOffset,
                window->size() + border);
    const QPoint before = outer.topLeft();
    if (outer.right() > area.right()) outer.moveRight(area.right());
    if (outer.bottom() > area.bottom()) outer.moveBottom(area.bottom());
    if (outer.left() < area.left()) outer.moveLeft(area.left());
    if (outer.top() < area.top()) outer.moveTop(area.top());
    // Placed by its own rectangle, which means the same before and after the frame is drawn.
    const QPoint inFrame =
        frame.own ? window->geometry().topLeft() - window->frameGeometry().topLeft() : clientOffset;
    if (outer.topLeft() != before) window->setGeometry(QRect(outer.topLeft() + inFrame, window->size()));
}

class WindowHabitsFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            // After the window's own sizing when it is shown.
            auto* window = qobject_cast<QWidget*>(watched);
            const bool framed = window && window->isWindow() &&
                                !(window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip);
            if (framed) {
                auto* dialog = qobject_cast<QDialog*>(window);
                // A screen before it is mapped, so that the window manager frames it in its place; a
                // dialog once it has placed itself over its parent.
                if (!dialog) {
                    fitOnScreen(window);
                    // The frame is known only once the window manager has framed the window: the
                    // window is fitted again then, so that the frame too lies on the screen.
                    QPointer<QWidget> guard(window);
                    const auto again = [guard] {
                        if (guard && guard->isVisible()) fitOnScreen(guard);
                    };
                    QMetaObject::invokeMethod(window, again, Qt::QueuedConnection);
                    QTimer::singleShot(framingDelayMs, window, again);
                }
                if (dialog) {
                    // A message box sizes itself while it is shown: the title's width comes after.
                    QPointer<QDialog> guard(dialog);
                    QMetaObject::invokeMethod(
                        dialog,
                        [guard] {
                            if (!guard) return;
                            fitTitle(guard);
                            fitOnScreen(guard);
                        },
                        Qt::QueuedConnection);
                }
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // Check and option boxes keep Space as their key; Enter there is the dialog's.
        if (!button || qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) return false;
        // The button the window gives its keys to (also while the window is not the active one).
        if (button->window()->focusWidget() != button || !button->isEnabled() || !button->isVisible()) return false;
        if (!key->isAutoRepeat()) button->click();
        return true;
    }
};

} // namespace

void InstallWindowHabits() {
    if (!qApp || qApp->property(habitsInstalled).toBool()) return;
    qApp->setProperty(habitsInstalled, true);
    qApp->installEventFilter(new WindowHabitsFilter(qApp));
}

void ShowInPlaceOf(QWidget* screen, const QWidget* replaced) {
    if (!screen) return;
    // A screen hidden a moment ago still tells where it was; each screen keeps its own size. Fitting
    // it onto the screen follows when it is shown.
    if (replaced && replaced->testAttribute(Qt::WA_WState_Created)) {
        const QRect place(replaced->geometry().topLeft(), screen->size());
        screen->setGeometry(place);
        // A window shown again keeps the place it had: unless its native window is told it, the
        // window manager is given no position and places it anew (at every return).
        if (QWindow* handle = screen->windowHandle()) handle->setGeometry(place);
    }
    const bool shown = screen->isVisible();
    screen->show();
    // Also where the window habits are not installed (the filter fits a window it sees shown).
    if (shown || !qApp->property(habitsInstalled).toBool()) fitOnScreen(screen);
    screen->raise();
    screen->activateWindow();
    // The keyboard goes to the screen's own focus control, or the first one in its tab order.
    if (QWidget* focus = screen->focusWidget(); focus && focus->isVisible())
        focus->setFocus(Qt::ActiveWindowFocusReason);
    else
        for (QWidget* next = screen->nextInFocusChain(); next && next != screen;
             next = next->nextInFocusChain())
            if ((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(screen) && next->isEnabled()) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
}

void ShowStatus(QLabel* line, const QString& text) {
    line->setText(text);
    line->setVisible(!text.isEmpty());
}

} // namespace vv::shell
