// vovevir-script: plays a script of user actions on the program's windows and prints what the
// program shows and says. See README.md ("Scripted runs").

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "Runner.h"
#include "model/AppState.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace {

int usage() {
    std::cerr << "usage: vovevir-script [--program-folder DIR] [--snapshots DIR] SCRIPT   (SCRIPT - reads standard input)\n";
    return 2;
}

// Notes that say nothing about the program: Qt Test's when a widget ignores a key or click it was
// sent (that is what the widget does with it), and the offscreen platform's.
void quietNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg || type == QtInfoMsg || type == QtDebugMsg) {
        for (const char* note : {"not accepted by receiving widget", "does not support propagateSizeHints",
                                 "XDG_RUNTIME_DIR not set", "does not support raise()"})
            if (message.contains(QLatin1String(note))) return;
    }
    std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << '\n';
}

} // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
    // A transcript is the same bytes on every system: its lines end in LF, not CR LF.
    ::_setmode(::_fileno(stdout), _O_BINARY);
#endif
    std::string folder;
    std::filesystem::path snapshots = std::filesystem::current_path();
    std::string scriptName;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--program-folder" && i + 1 < argc && folder.empty())
            folder = argv[++i];
        else if (arg == "--snapshots" && i + 1 < argc)
            snapshots = std::filesystem::absolute(argv[++i]);
        else if (arg == "--help" || arg == "-h")
            return usage();
        else if (scriptName.empty() && (arg == "-" || arg.rfind("--", 0) != 0))
            scriptName = arg;
        else
            return usage();
    }
    if (scriptName.empty()) return usage();

    std::string text;
    if (scriptName == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream in(scriptName, std::ios::binary);
        if (!in) {
            std::cerr << "vovevir-script: cannot read " << scriptName << '\n';
            return 2;
        }
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::current_path(folder, ec);
        if (ec) {
            std::cerr << "vovevir-script: cannot enter " << folder << ": " << ec.message() << '\n';
            return 2;
        }
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietNotes);

    // The state outlives the application object and every window.
    vv::AppState app;
    // Restore points and deleted campaigns are stamped with the time: a fixed one keeps transcripts
    // the same on every run.
    app.history.FixedNow = vv::Moment{2026, 7, 1, 10, 30, 0};
    QApplication qtApp(argc, argv);
    vv::script::Runner runner(vv::script::SplitScript(text), app);
    runner.setSnapshotFolder(snapshots);
    return runner.run();
}
