#include "app/Program.h"

#include <QApplication>

#include "app/MainMenu.h"

namespace vv::app {

QWidget* StartProgram(AppState& app, shell::SoundPlayer& sound) {
    auto* menu = new MainMenu(app, sound);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->load();
    menu->show();
    return menu;
}

QWidget* ShowMainMenu(AppState& app, shell::SoundPlayer& sound) {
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

} // namespace vv::app
