#pragma once
// The program's modules: libraries it loads only when a feature first needs them (the sound
// player, the archive reader), so that a start and a window that never use them do not pay for
// them. A module lies beside the program (the build, Windows) or in its library folder (installed
// on Linux), and stays loaded for the rest of the run once loaded.

#include <QLibrary>
#include <QString>
#include <QStringList>

namespace vv::shell {

// Where the program looks for its modules, first to last.
QStringList ModuleFolders();

// The function `symbol` of the module `fileName` in the first of `folders` that holds one;
// nullptr when none does or it cannot be loaded, and then `error` (if given) says why.
QFunctionPointer ModuleFunction(const QStringList& folders, const char* fileName, const char* symbol,
                                QString* error = nullptr);

template <class Function>
Function ModuleFunction(const char* fileName, const char* symbol, QString* error = nullptr) {
    return reinterpret_cast<Function>(ModuleFunction(ModuleFolders(), fileName, symbol, error));
}

} // namespace vv::shell
