#include "shell/Program.h"

#include <QApplication>

#include "shell/MainMenu.h"

namespace vv::shell {

QWidget* StartProgram(AppState& app, SoundPlayer& sound) {
    auto* menu = new MainMenu(app, sound);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->load();
    menu->show();
    return menu;
}

QWidget* ShowMainMenu(AppState& app, SoundPlayer& sound) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<MainMenu*>(w);
        if (menu && !menu->closed()) {
            menu->show();
            menu->raise();
            menu->activateWindow();
            return menu;
        }
    }
    return StartProgram(app, sound);
}

void EndProgram() {
    // At once and without saving anything: the windows are hidden rather than closed, so that no
    // window's closing rules run, and every event loop (also a modal dialog's) is told to stop.
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    QCoreApplication::quit();
}

} // namespace vv::shell
