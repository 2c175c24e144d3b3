#pragma once
// The sound module: the system's player in a library of its own (Qt Multimedia; winmm on Windows),
// loaded on the first sound (shell/SoundPlayer.cpp). Its player takes real file paths in UTF-8, as
// the program resolves them first.

#include "shell/SoundPlayer.h"

namespace vv::shell {

// The module's file name beside the program, and the function it exports.
#ifdef _WIN32
inline constexpr const char* SoundModuleName = "vovevir_sound.dll";
#else
inline constexpr const char* SoundModuleName = "libvovevir_sound.so";
#endif
inline constexpr const char* MakeSoundPlayerSymbol = "vovevir_make_sound_player";
// The player for an existing audio output; nullptr when there is none.
using MakeSoundPlayerFunction = SoundPlayer* (*)();

} // namespace vv::shell
