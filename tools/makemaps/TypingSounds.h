#pragma once
// The journal's typing sounds: "type2.wav" (a key), "space.wav" (the space bar) and "ring1.wav"
// (the carriage bell of the Enter key), short 8-bit mono wave files synthesised here.

#include <string>

namespace makemaps {

bool WriteTypingSounds(const std::string& folder);

} // namespace makemaps
