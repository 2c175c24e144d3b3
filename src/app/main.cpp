// Rezudede Vovevir: the program folder is the current directory, the simulator's folder its parent.
// `--simulator DIR` chooses the simulator folder from the command line instead (see HelpText).
// Built either as the program itself, or (VOVEVIR_PROGRAM_LIBRARY) as the library that the
// launcher of app/Launcher.cpp loads and runs.

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/MainMenu.h"
#include "app/ProcessGuard.h"
#include "app/Program.h"
#include "app/ProgramFolder.h"
#include "model/AppState.h"
#include "model/Files.h"
#include "shell/FontWarmUp.h"
#include "shell/Picture.h"
#include "shell/QtFeedback.h"
#include "shell/SoundPlayer.h"
#include "shell/Text.h"

#if defined(_WIN32)
#include <windows.h>

#include <shellapi.h>
#endif

namespace fs = std::filesystem;

namespace {

// The arguments after the program's name. On Windows they are taken from the system's UTF-16
// command line (argv holds them in the ANSI code page, which cannot spell every folder name) and
// kept in UTF-8 until simulatorPath makes a path of one.
std::vector<std::string> arguments(int argc, char** argv) {
#if defined(_WIN32)
    int count = 0;
    if (LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        std::vector<std::string> args;
        for (int i = 1; i < count; ++i) {
            const QByteArray utf8 = QString::fromWCharArray(wide[i]).toUtf8();
            args.emplace_back(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        }
        ::LocalFree(wide);
        return args;
    }
#endif
    return std::vector<std::string>(argv + 1, argv + argc);
}

fs::path simulatorPath(const std::string& argument) {
    return vv::files::SystemPath(argument);
}

// Moves into the simulator's program folder, made and filled first when needed. False, with the
// reason in `error`, when the folder cannot be used.
bool enterSimulator(const fs::path& simulator, const fs::path& programDir, std::string& error) {
    std::error_code ec;
    const fs::path dir = fs::absolute(simulator, ec);
    error = vv::app::CheckSimulatorFolder(dir);
    if (!error.empty()) return false;
    const vv::app::Prepared prepared = vv::app::PrepareProgramFolder(dir, vv::app::FindResources(programDir));
    if (prepared.programFolder.empty() || !fs::is_directory(prepared.programFolder, ec)) {
        error = prepared.made.message();
        return false;
    }
    // A resource that could not be laid in is no reason not to start.
    if (!prepared.made) std::fprintf(stderr, "vovevir: %s\n", prepared.made.message().c_str());
    fs::current_path(prepared.programFolder, ec);
    if (ec) error = "Could not enter " + vv::files::SystemName(prepared.programFolder) + ".";
    return !ec;
}

// Started without --simulator outside a simulator's folder (from the desktop menu, say): the
// simulator folder chosen last time, or one the player picks now. False when the player gives up.
bool chooseSimulator(const fs::path& programDir) {
    QSettings settings(QStringLiteral("Rezudede"), QStringLiteral("vovevir"));
    const QString remembered = settings.value(QStringLiteral("simulatorFolder")).toString();
    std::string error;
    if (!remembered.isEmpty() && enterSimulator(vv::shell::ToPath(remembered), programDir, error))
        return true;
    for (;;) {
        const QString dir = QFileDialog::getExistingDirectory(
            nullptr, QStringLiteral("Choose the Skyreach folder"), QDir::homePath());
        if (dir.isEmpty()) return false;
        if (enterSimulator(vv::shell::ToPath(dir), programDir, error)) {
            settings.setValue(QStringLiteral("simulatorFolder"), dir);
            return true;
        }
        QMessageBox::warning(nullptr, QStringLiteral("Rezudede Vovevir"), QString::fromLocal8Bit(error.c_str()));
    }
}

int run(int argc, char** argv) {
    vv::app::PrepareProcess();
    const vv::app::CommandLine line = vv::app::ParseCommandLine(arguments(argc, argv));
    if (!line.error.empty()) {
        std::fprintf(stderr, "vovevir: %s\nTry 'vovevir --help'.\n", line.error.c_str());
        return 2;
    }
    if (line.help) {
        std::fputs(vv::app::HelpText().c_str(), stdout);
        return 0;
    }
    if (line.version) {
        std::fputs(vv::app::VersionText().c_str(), stdout);
        return 0;
    }
    const fs::path programDir = vv::files::ExecutableFolder(argv[0]);
    if (line.simulator) {
        // Checked before any window or folder is made, so a wrong DIR leaves no trace.
        std::string error;
        if (!enterSimulator(simulatorPath(*line.simulator), programDir, error)) {
            std::fprintf(stderr, "vovevir: %s\n", error.c_str());
            return 2;
        }
    }

    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    const bool inSimulator = line.simulator || (!ec && vv::app::CheckSimulatorFolder(here.parent_path()).empty());
    // In its program folder already, the menu's picture is read beside the making of the
    // application and the menu.
    std::optional<vv::shell::PictureAhead> menuPicture;
    if (inSimulator) menuPicture.emplace(vv::app::MainMenuPicture);
    vv::app::GuardedApplication qtApp(argc, argv);
    if (!inSimulator && !chooseSimulator(programDir)) return 0;

    vv::AppState app;
    vv::shell::QtFeedback feedback(QString::fromLatin1(vv::app::MainMenuTitle));
    app.setFeedback(feedback);
    qtApp.setReporter([&feedback](const std::string& text) { feedback.Message(text); });
    const auto sound = vv::shell::MakeSystemPlayer();
    vv::app::StartProgram(app, *sound, menuPicture ? &*menuPicture : nullptr);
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

} // namespace

#if defined(VOVEVIR_PROGRAM_LIBRARY)
extern "C" Q_DECL_EXPORT int vovevir_program_main(int argc, char** argv, void (*finishFontWarmUp)()) {
    vv::shell::AdoptFontWarmUp(finishFontWarmUp);
    return run(argc, argv);
}
#else
int main(int argc, char** argv) {
    return run(argc, argv);
}
#endif
