#include "shell/SoundPlayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>

#include "model/Files.h"
#include "shell/SoundModule.h"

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
        if (player_) player_->Play(files::Resolve(programPath).string());
    }

private:
    void load() {
        loaded_ = true;
        QLibrary module(QCoreApplication::applicationDirPath() + "/" + QString::fromLatin1(SoundModuleName));
        // The module stays loaded for the rest of the run: the player lives in it.
        module.setLoadHints(QLibrary::PreventUnloadHint);
        const auto make = reinterpret_cast<MakeSoundPlayerFunction>(module.resolve(MakeSoundPlayerSymbol));
        if (make) player_.reset(make());
    }

    bool loaded_ = false;
    std::unique_ptr<SoundPlayer> player_;
};

} // namespace

std::unique_ptr<SoundPlayer> MakeSystemPlayer() {
    return std::make_unique<DeferredPlayer>();
}

} // namespace vv::shell
