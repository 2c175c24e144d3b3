#include "shell/WindowHabits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QPointer>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace vv::shell {
namespace {

// A dialog at least as wide as its title, which the window manager would otherwise cut short
// ("Change...Status"): room for the title in a bold face and the frame's buttons.
void fitTitle(QDialog* dialog) {
    QFont font = dialog->font();
    font.setBold(true);
    const int needed = QFontMetrics(font).horizontalAdvance(dialog->windowTitle()) + 8 * QFontMetrics(font).height();
    if (dialog->width() >= needed) return;
    if (dialog->minimumWidth() == dialog->maximumWidth())
        dialog->setFixedWidth(needed); // a message box fixes its own size
    else
        dialog->setMinimumWidth(needed);
    dialog->resize(needed, dialog->height());
}

// Every window fully on its screen: no larger than the free area (as far as its layout lets it
// shrink) and moved in from the edges.
void fitOnScreen(QWidget* window) {
    const QScreen* display = window->screen();
    if (!display) return;
    const QRect area = display->availableGeometry();
    const QRect frame = window->frameGeometry();
    QSize border = frame.size() - window->size();
    QPoint clientOffset; // where the window sits inside its frame, once it is not known yet
    if (border.isEmpty()) {
        // The window manager has not framed it yet: allow for a title bar and thin borders.
        const int edge = window->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        border = QSize(2 * edge, window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * edge);
        // An unframed window is placed by its own corner: leave the frame's room above and left.
        clientOffset = QPoint(edge, border.height() - edge);
    }
    const QSize room = (area.size() - border).expandedTo(window->minimumSize());
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
    // The frame's rectangle as it will be.
    QRect outer(window->frameGeometry().topLeft() - clientOffset, window->size() + border);
    const QPoint before = outer.topLeft();
    if (outer.right() > area.right()) outer.moveRight(area.right());
    if (outer.bottom() > area.bottom()) outer.moveBottom(area.bottom());
    if (outer.left() < area.left()) outer.moveLeft(area.left());
    if (outer.top() < area.top()) outer.moveTop(area.top());
    if (outer.topLeft() != before) window->move(outer.topLeft() + clientOffset);
}

class WindowHabitsFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            // After the window's own sizing when it is shown.
            auto* window = qobject_cast<QWidget*>(watched);
            const bool framed = window && window->isWindow() && !(window->windowType() == Qt::Popup ||
                                                                  window->windowType() == Qt::ToolTip);
            if (framed) {
                auto* dialog = qobject_cast<QDialog*>(window);
                // A screen before it is mapped, so that the window manager frames it in its place; a
                // dialog once it has placed itself over its parent.
                if (!dialog) fitOnScreen(window);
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
        if (!button->hasFocus() || !button->isEnabled() || !button->isVisible()) return false;
        if (!key->isAutoRepeat()) button->click();
        return true;
    }
};

} // namespace

void InstallWindowHabits() {
    constexpr const char* installed = "vovevirWindowHabits";
    if (!qApp || qApp->property(installed).toBool()) return;
    qApp->setProperty(installed, true);
    qApp->installEventFilter(new WindowHabitsFilter(qApp));
}

void ShowInPlaceOf(QWidget* screen, const QWidget* replaced) {
    if (!screen) return;
    QRect frame = screen->geometry();
    const QScreen* display = screen->screen();
    // A screen hidden a moment ago still tells where it was.
    if (replaced && replaced->testAttribute(Qt::WA_WState_Created)) {
        // Where the screen it replaces was; each screen keeps its own size.
        frame.moveTopLeft(replaced->geometry().topLeft());
        display = replaced->screen();
    }
    if (display) {
        // Fully on screen: no larger than the free area, and moved in from its edges.
        const QRect area = display->availableGeometry();
        const int frameWidth = screen->frameGeometry().width() - screen->geometry().width();
        const int frameHeight = screen->frameGeometry().height() - screen->geometry().height();
        frame.setSize(frame.size().boundedTo(area.size() - QSize(frameWidth, frameHeight)));
        const QPoint topLeftFrame = screen->frameGeometry().topLeft() - screen->geometry().topLeft();
        QRect outer(frame.topLeft() + topLeftFrame, frame.size() + QSize(frameWidth, frameHeight));
        if (outer.right() > area.right()) outer.moveRight(area.right());
        if (outer.bottom() > area.bottom()) outer.moveBottom(area.bottom());
        if (outer.left() < area.left()) outer.moveLeft(area.left());
        if (outer.top() < area.top()) outer.moveTop(area.top());
        frame.moveTopLeft(outer.topLeft() - topLeftFrame);
    }
    screen->setGeometry(frame);
    screen->show();
    screen->raise();
    screen->activateWindow();
    // The keyboard goes to the screen's own focus control, or the first one in its tab order.
    if (QWidget* focus = screen->focusWidget(); focus && focus->isVisible())
        focus->setFocus(Qt::ActiveWindowFocusReason);
    else
        for (QWidget* next = screen->nextInFocusChain(); next && next != screen; next = next->nextInFocusChain())
            if ((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(screen) && next->isEnabled()) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
}

} // namespace vv::shell
