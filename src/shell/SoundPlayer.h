#pragma once
// Sounds the windows play (typing sounds, the viewer's wave files). The program uses Qt Multimedia
// (the system's player on Windows) when there is an audio output and a silent player otherwise;
// tests and scripts use their own.

#include <memory>
#include <string>

namespace vv::shell {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts playing a wave file (a program path) and returns at once; a missing or bad file is
    // ignored.
    virtual void Play(const std::string& programPath) = 0;
    // Gets ready to play at once: a window that plays a sound for every key calls it when it
    // opens, so that the first key does not wait for the sound system to load.
    virtual void Prepare() {}
};

class SilentPlayer : public SoundPlayer {
public:
    void Play(const std::string&) override {}
};

// The program's player: Qt Multimedia, loaded on the first sound, when an audio output exists;
// otherwise silent.
std::unique_ptr<SoundPlayer> MakeSystemPlayer();

} // namespace vv::shell
