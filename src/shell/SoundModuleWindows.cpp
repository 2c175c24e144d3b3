// The Windows player, built as the sound module (see shell/SoundModule.h): winmm's PlaySoundW plays
// a wave file in the background and needs no library beside the system's own.

#include <windows.h>

#include <mmsystem.h>

#include <string>

#include "shell/SoundModule.h"

namespace vv::shell {
namespace {

std::wstring wide(const std::string& utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), result.data(), size);
    return result;
}

// SND_ASYNC returns at once, so typing never waits for a sound; a new sound ends the one playing.
// SND_NODEFAULT keeps a bad file silent instead of playing the system's default sound.
class WindowsPlayer : public SoundPlayer {
public:
    ~WindowsPlayer() override { PlaySoundW(nullptr, nullptr, 0); }

    void Play(const std::string& realPath) override {
        const std::wstring file = wide(realPath);
        if (!file.empty()) PlaySoundW(file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
    }
};

} // namespace
} // namespace vv::shell

extern "C" __declspec(dllexport) vv::shell::SoundPlayer* vovevir_make_sound_player() {
    // No wave output: silent, as on a machine without an audio server.
    if (waveOutGetNumDevs() == 0) return nullptr;
    return new vv::shell::WindowsPlayer;
}
