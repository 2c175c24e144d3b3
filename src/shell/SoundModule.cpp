// The Qt Multimedia player, built as the sound module (see shell/SoundModule.h).

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "shell/SoundModule.h"

namespace vv::shell {
namespace {

// Wave files only, which is all the program plays. QSoundEffect loads in the background and play()
// returns at once, so typing never waits for a sound.
class QtPlayer : public SoundPlayer {
public:
    void Play(const std::string& realPath) override {
        const QUrl url = QUrl::fromLocalFile(QFile::decodeName(realPath.c_str()));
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
} // namespace vv::shell

extern "C" Q_DECL_EXPORT vv::shell::SoundPlayer* vovevir_make_sound_player() {
    // Without an audio output Qt Multimedia may crash on the first sound, so stay silent then.
    if (QMediaDevices::audioOutputs().isEmpty()) return nullptr;
    return new vv::shell::QtPlayer;
}
