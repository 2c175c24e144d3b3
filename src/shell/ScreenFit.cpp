#include "shell/ScreenFit.h"

#include <algorithm>

#include <QDialog>
#include <QListWidget>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

namespace vv::shell {
namespace {

// Room for the window manager's frame and title bar, which is not known before the window shows.
constexpr int frameWidth = 16;
constexpr int frameHeight = 48;

QScrollArea* newScrollArea() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("screenScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // A window that paints its own background (a picture behind its controls) shows it through.
    scroll->viewport()->setAutoFillBackground(false);
    // Tab goes from control to control as before; the area follows the focus (no stop of its own).
    scroll->setFocusPolicy(Qt::NoFocus);
    return scroll;
}

// Puts one widget of the window's layout into a scroll area that takes its place there.
bool scrollPart(QWidget* window, QWidget* part) {
    QLayout* layout = window->layout();
    if (!layout || !part) return false;
    QScrollArea* scroll = newScrollArea();
    QLayoutItem* was = layout->replaceWidget(part, scroll);
    if (!was) {
        delete scroll;
        return false;
    }
    delete was;
    scroll->setWidget(part);
    // The window may now be smaller than what it holds.
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    return true;
}

// Moves the window's layout (with its widgets) into a scroll area that becomes its only content.
void scrollContent(QWidget* window) {
    QLayout* layout = window->layout();
    if (!layout) return;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("screenContent"));
    content->setLayout(layout); // takes the layout from the window, and its widgets with it
    QScrollArea* scroll = newScrollArea();
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

// The least size the window's layout lets it shrink to.
QSize leastSize(const QWidget* window) {
    const QLayout* layout = window->layout();
    if (!layout) return window->minimumSizeHint();
    if (layout->sizeConstraint() == QLayout::SetFixedSize) return layout->sizeHint();
    return layout->minimumSize();
}

} // namespace

QSize FreeRoom(const QScreen* display) {
    if (!display) display = QGuiApplication::primaryScreen();
    if (!display) return {};
    const QRect area = display->availableGeometry();
    return {area.width() - frameWidth, area.height() - frameHeight};
}

bool FitsAcross(QWidget* window, const QScreen* display) {
    if (!display) display = QGuiApplication::primaryScreen();
    if (!display) return true;
    const QSize room = FreeRoom(display);
    const QSize least = leastSize(window);
    const int bar = least.height() > room.height() ? window->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    return least.width() + bar <= room.width();
}

void FitToScreen(QWidget* window, const QScreen* display, QWidget* scrolled) {
    if (!display) display = QGuiApplication::primaryScreen();
    if (!display) return;
    const QSize room = FreeRoom(display);

    // The size the window was given (by its form), else what its layout asks for.
    QSize wanted = window->sizeHint();
    if (window->testAttribute(Qt::WA_Resized)) wanted = wanted.expandedTo(window->size());
    // Scroll bars only when the window cannot be made small enough; a window that merely likes to be
    // large is made smaller.
    const QSize least = leastSize(window);
    wanted = wanted.expandedTo(least);
    if (least.width() > room.width() || least.height() > room.height()) {
        if (!scrollPart(window, scrolled)) scrollContent(window);
        // The scroll bars need room of their own where the content is cut.
        const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (wanted.width() > room.width()) wanted.rheight() += bar;
        if (wanted.height() > room.height()) wanted.rwidth() += bar;
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); // what a fixed-size layout had set
    }
    window->resize(wanted.boundedTo(room));
}

void PlaceBeside(QWidget* window, const QWidget* owner) {
    const QScreen* display = owner->screen();
    if (!display) return;
    const QRect area = display->availableGeometry();
    const QRect beside = owner->frameGeometry();
    // The frame a window not shown yet will get: the owner's is the best guess.
    QSize border = window->frameGeometry().size() - window->size();
    if (border.isEmpty()) border = beside.size() - owner->size();
    const QSize outer = window->size() + border;
    const QPoint candidates[] = {
        {beside.left(), beside.bottom() + 1},
        {beside.left(), beside.top() - outer.height()},
        {beside.right() + 1, beside.top()},
        {beside.left() - outer.width(), beside.top()},
    };
    QRect best;
    qint64 bestCover = -1;
    for (const QPoint& at : candidates) {
        QRect frame(at, outer);
        // On the screen, however much of the owner that covers then.
        frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
        frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
        const QRect covered = frame.intersected(beside);
        const qint64 cover = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
        if (bestCover < 0 || cover < bestCover) {
            best = frame;
            bestCover = cover;
        }
    }
    window->move(best.topLeft()); // a window's position is its frame's
}

void FitListToLines(QDialog* dialog, QListWidget* list) {
    const int wanted = list->sizeHintForColumn(0) + 2 * list->frameWidth() + 24; // and a scroll bar
    const QScreen* screen = dialog->screen();
    const int room = screen ? screen->availableGeometry().width() * 9 / 10 - 40 : wanted;
    if (wanted > list->minimumWidth()) list->setMinimumWidth(std::min(wanted, room));
    dialog->adjustSize();
}

} // namespace vv::shell
