#include "shell/SoundPlayer.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "model/Files.h"

namespace vv::shell {
namespace {

// Wave files only, which is all the program plays. QSoundEffect loads in the background and play()
// returns at once, so typing never waits for a sound.
class QtPlayer : public SoundPlayer {
public:
    void Play(const std::string& programPath) override {
        const auto real = files::Resolve(programPath);
        if (!files::Exists(programPath)) return;
        const QUrl url = QUrl::fromLocalFile(QFile::decodeName(real.c_str()));
        if (effect_.source() != url)
            effect_.setSource(url);
        else
            effect_.stop();
        effect_.play();
    }

private:
    QSoundEffect effect_;
};

} // namespace

std::unique_ptr<SoundPlayer> MakeSystemPlayer() {
    // Without an audio output Qt Multimedia may crash on the first sound, so stay silent then.
    if (QMediaDevices::audioOutputs().isEmpty()) return std::make_unique<SilentPlayer>();
    return std::make_unique<QtPlayer>();
}

} // namespace vv::shell
