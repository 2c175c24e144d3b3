#include "shell/Program.h"

#include <QApplication>
#include <QWidget>

namespace vv::shell {

void EndProgram() {
    // At once and without saving anything: the windows are hidden rather than closed, so that no
    // window's closing rules run, and every event loop (also a modal dialog's) is told to stop.
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    QCoreApplication::quit();
}

} // namespace vv::shell
