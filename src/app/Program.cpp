#include "app/Program.h"

#include <QApplication>

#include "app/MainMenu.h"
#include "shell/FontWarmUp.h"
#include "shell/WindowHabits.h"

namespace vv::app {

QWidget* StartProgram(AppState& app, shell::SoundPlayer& sound, shell::PictureAhead* menuPicture) {
    shell::InstallWindowHabits();
    auto* menu = new MainMenu(app, sound);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->loadShown(menuPicture);
    shell::FinishFontWarmUp();
    menu->prepareFoldersWhenShown();
    menu->show();
    return menu;
}

QWidget* ShowMainMenu(AppState& app, shell::SoundPlayer& sound, const QWidget* from) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<MainMenu*>(w);
        if (menu && !menu->closed()) {
            // The menu comes back where the player saw it last, not wherever the screen was that
            // took its place (a larger screen would move it at every return).
            shell::ShowInPlaceOf(menu, menu->placed() ? menu : from);
            return menu;
        }
    }
    QWidget* menu = StartProgram(app, sound);
    shell::ShowInPlaceOf(menu, from);
    return menu;
}

} // namespace vv::app
