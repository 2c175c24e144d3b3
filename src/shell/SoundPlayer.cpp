#include "shell/SoundPlayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>

#include "model/Files.h"
#include "shell/SoundModule.h"

#ifndef VOVEVIR_SOUND_MODULE_FROM_PROGRAM
#define VOVEVIR_SOUND_MODULE_FROM_PROGRAM "../lib/vovevir"
#endif

namespace vv::shell {
namespace {

// Qt Multimedia is a score of libraries and its device query talks to the audio server: the
// program starts without them and loads the sound module on the first sound it plays. When the
// module cannot be loaded, or finds no audio output, the program stays silent.
class DeferredPlayer : public SoundPlayer {
public:
    void Play(const std::string& programPath) override {
        if (!files::Exists(programPath)) return;
        if (!loaded_) load();
        if (!player_) return;
        const std::u8string real = files::Resolve(programPath).u8string();
        player_->Play(std::string(real.begin(), real.end()));
    }

    void Prepare() override {
        if (!loaded_) load();
    }

private:
    void load() {
        loaded_ = true;
        // Beside the program in the build, in its library folder when installed.
        const QString programDir = QCoreApplication::applicationDirPath();
        for (const QString& dir : {programDir, programDir + "/" + QStringLiteral(VOVEVIR_SOUND_MODULE_FROM_PROGRAM)}) {
            QLibrary module(dir + "/" + QString::fromLatin1(SoundModuleName));
            // The module stays loaded for the rest of the run: the player lives in it.
            module.setLoadHints(QLibrary::PreventUnloadHint);
            if (const auto make = reinterpret_cast<MakeSoundPlayerFunction>(module.resolve(MakeSoundPlayerSymbol))) {
                player_.reset(make());
                return;
            }
        }
    }

    bool loaded_ = false;
    std::unique_ptr<SoundPlayer> player_;
};

} // namespace

std::unique_ptr<SoundPlayer> MakeSystemPlayer() {
    return std::make_unique<DeferredPlayer>();
}

} // namespace vv::shell
