#include "shell/SoundPlayer.h"

#include "model/Files.h"
#include "shell/Modules.h"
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
        if (const auto make = ModuleFunction<MakeSoundPlayerFunction>(SoundModuleName, MakeSoundPlayerSymbol))
            player_.reset(make());
    }

    bool loaded_ = false;
    std::unique_ptr<SoundPlayer> player_;
};

} // namespace

std::unique_ptr<SoundPlayer> MakeSystemPlayer() {
    return std::make_unique<DeferredPlayer>();
}

} // namespace vv::shell
