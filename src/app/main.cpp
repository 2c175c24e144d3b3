// Rezudede Vovevir: the program folder is the current directory, the simulator's folder its parent.

#include <QApplication>
#include <QPointer>

#include "model/AppState.h"
#include "app/MainMenu.h"
#include "app/ProcessGuard.h"
#include "app/Program.h"
#include "shell/QtFeedback.h"
#include "shell/SoundPlayer.h"

int main(int argc, char** argv) {
    vv::app::PrepareProcess();
    vv::app::GuardedApplication qtApp(argc, argv);
    vv::AppState app;
    vv::shell::QtFeedback feedback(QString::fromLatin1(vv::app::MainMenuTitle));
    app.setFeedback(feedback);
    qtApp.setReporter([&feedback](const std::string& text) { feedback.Message(text); });
    const auto sound = vv::shell::MakeSystemPlayer();
    vv::app::StartProgram(app, *sound);
    const int status = QApplication::exec();
    // The windows refer to the state and the player: they go first.
    // Deleting a window also deletes its dialogs, so each is held by a guarded pointer.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) windows.append(w);
    for (const QPointer<QWidget>& w : windows)
        if (w && !w->parentWidget()) delete w.data();
    qtApp.setReporter({}); // the feedback goes before the application
    return status;
}
