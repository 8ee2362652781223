#pragma once
#include <string>

#include "Signal.h"

namespace audiogen {

/// Mono 16-bit PCM as read from a WAV file, at whatever rate it was written.
struct Pcm {
    int rate = 0;
    Samples samples;
};

/// Reads a 16-bit PCM WAV image, mixing channels down. A data chunk whose size
/// runs past the end is read to the end: espeak-ng cannot know the size in
/// advance when it writes to a pipe. Throws std::runtime_error on anything else.
Pcm parseWav(const std::string& bytes);

/// A 16-bit mono WAV image at kRate.
std::string encodeWav(const Samples& samples);

/// Little-endian 16-bit samples, as oggdec writes them raw, as mono.
Samples parseRawMono16(const std::string& bytes);

} // namespace audiogen
