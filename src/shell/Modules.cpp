/*
 * Finds a function in a library loaded at run time, trying the folders in order until one yields
 * the symbol; a file that fails to load or lacks it does not end the search.
 */
#include "shell/Modules.h"

#include <QCoreApplication>
#include <QFileInfo>

#ifndef VOVEVIR_SOUND_MODULE_FROM_PROGRAM
#define VOVEVIR_SOUND_MODULE_FROM_PROGRAM "../lib/vovevir"
#endif

namespace vv::shell {

QStringList ModuleFolders() {
    const QString programDir = QCoreApplication::applicationDirPath();
    // With the default, a program in /usr/bin also looks in /usr/bin/../lib/vovevir.
    return {programDir, programDir + "/" + QStringLiteral(VOVEVIR_SOUND_MODULE_FROM_PROGRAM)};
}

QFunctionPointer ModuleFunction(const QStringList& folders, const char* fileName, const char* symbol,
                                QString* error) {
    // Stays only when no folder holds the file; otherwise the last failure is reported.
    QString why = QStringLiteral("it is missing");
    for (const QString& folder : folders) {
        const QString file = folder + "/" + QString::fromLatin1(fileName);
        if (!QFileInfo(file).isFile()) continue;
        QLibrary module(file);
        // The module stays loaded for the rest of the run: what it makes lives in it.
        module.setLoadHints(QLibrary::PreventUnloadHint);
        if (const QFunctionPointer function = module.resolve(symbol)) return function;
        why = module.errorString();
    }
    if (error) *error = why;
    return nullptr;
}

} // namespace vv::shell
