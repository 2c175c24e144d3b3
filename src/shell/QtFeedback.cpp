#include "shell/QtFeedback.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <algorithm>
#include <chrono>

#include "model/AppState.h"
#include "shell/Text.h"

namespace vv::shell {
namespace {

template <typename List> void dropDestroyed(List& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& s) { return s.target.isNull(); }),
               list.end());
}

// A message box sizes itself to its text, and window managers cut a title wider than the box
// ("Close J...l Entry"): room for the whole title, its icon and the frame's buttons goes into the
// box's own layout, which the box keeps when it sizes itself again.
void keepTitleWhole(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont font = box.font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(box.windowTitle()) + 10 * metrics.height();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace

QtFeedback::QtFeedback(QString title, Clock clock) : title_(std::move(title)), clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    }
}

QtFeedback* QtFeedback::Of(AppState& app) {
    return dynamic_cast<QtFeedback*>(&app.ui());
}

void QtFeedback::addProgressWindow(QWidget* window) {
    dropDestroyed(windows_);
    if (window &&
        std::none_of(windows_.begin(), windows_.end(), [&](const auto& s) { return s.target == window; }))
        windows_.push_back({window, {}, false});
}

void QtFeedback::addStatusLabel(QLabel* label) {
    dropDestroyed(labels_);
    if (label &&
        std::none_of(labels_.begin(), labels_.end(), [&](const auto& s) { return s.target == label; }))
        labels_.push_back({label, {}, false});
}

QWidget* QtFeedback::boxParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return nullptr;
}

void QtFeedback::Message(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, title_, FromCp1252(text), QMessageBox::Ok, boxParent());
    keepTitleWhole(box);
    box.exec();
}

bool QtFeedback::Ask(const Question& question) {
    QMessageBox box(QMessageBox::Question, FromCp1252(question.title), FromCp1252(question.text),
                    QMessageBox::Yes | QMessageBox::No, boxParent());
    if (!question.detail.empty()) box.setInformativeText(FromCp1252(question.detail));
    box.setDefaultButton(question.yesByDefault ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    keepTitleWhole(box);
    return box.exec() == QMessageBox::Yes;
}

void QtFeedback::Busy(bool on) {
    // Nested long operations keep one hourglass; an extra "off" is harmless.
    if (on) {
        if (busyDepth_++ == 0) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // The first frame of an operation is its own: one that ends within it never stops to
            // lay out and paint what it is about to replace.
            lastYield_ = clock_();
        }
    } else if (busyDepth_ > 0) {
        if (--busyDepth_ == 0) QApplication::restoreOverrideCursor();
    }
}

// Setting a text, even the one already shown, lays out and repaints the window: a long operation
// sets the same caption for every step, so only a change is passed on.
void QtFeedback::Progress(const std::string& title) {
    dropDestroyed(windows_);
    const QString text = FromCp1252(title);
    for (auto& s : windows_) {
        if (title.empty()) {
            if (s.changed && s.target->windowTitle() != s.normal) s.target->setWindowTitle(s.normal);
            s.changed = false;
        } else {
            if (!s.changed) s.normal = s.target->windowTitle();
            s.changed = true;
            if (s.target->windowTitle() != text) s.target->setWindowTitle(text);
        }
    }
}

void QtFeedback::Status(const std::string& caption) {
    dropDestroyed(labels_);
    const QString text = FromCp1252(caption);
    for (auto& s : labels_) {
        if (caption.empty()) {
            if (s.changed && s.target->text() != s.normal) s.target->setText(s.normal);
            s.changed = false;
        } else {
            if (!s.changed) s.normal = s.target->text();
            s.changed = true;
            if (s.target->text() != text) s.target->setText(text);
        }
    }
}

void QtFeedback::Yield() {
    // A step of a long operation takes microseconds; running the events after each one would spend
    // most of the time laying out and repainting. Once a frame keeps the windows as responsive.
    if (lastYield_ && clock_() - *lastYield_ < YieldIntervalMs) return;
    QCoreApplication::processEvents();
    lastYield_ = clock_();
}

} // namespace vv::shell
