#pragma once
// What the window tests share: finding a control by its given name, showing Qt strings in
// GoogleTest's messages, and answering modal windows (shell/ModalHelper.h).

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

#include "shell/ModalHelper.h"

// GoogleTest finds it beside QString: failures show the text, not its bytes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace vv::test {

// The control of that objectName inside `w`; a missing one fails the test that asked for it.
template <typename T = QWidget> T* child(QWidget* w, const QString& name) {
    T* found = w->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

} // namespace vv::test
