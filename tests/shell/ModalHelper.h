#pragma once
// Modal windows run their own event loop: a test answers them from a timer that fires once the
// window is up.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace vv::test {

// Runs `act` on the modal window that `open` brings up, and gives whether one came up at all.
inline bool WithModal(const std::function<void()>& open, const std::function<void(QWidget*)>& act) {
    bool seen = false;
    std::function<void()> poll;
    int tries = 0;
    poll = [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            seen = true;
            act(modal);
            return;
        }
        if (++tries < 200) QTimer::singleShot(10, poll);
    };
    QTimer::singleShot(0, poll);
    open();
    return seen;
}

} // namespace vv::test
