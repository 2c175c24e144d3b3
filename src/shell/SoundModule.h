#pragma once
// The sound module: the Qt Multimedia player in a library of its own, loaded on the first sound
// (shell/SoundPlayer.cpp). Its player takes real file paths, as the program resolves them first.

#include "shell/SoundPlayer.h"

namespace vv::shell {

// The module's file name beside the program, and the function it exports.
inline constexpr const char* SoundModuleName = "libvovevir_sound.so";
inline constexpr const char* MakeSoundPlayerSymbol = "vovevir_make_sound_player";
// The player for an existing audio output; nullptr when there is none.
using MakeSoundPlayerFunction = SoundPlayer* (*)();

} // namespace vv::shell
