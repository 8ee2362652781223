#pragma once
#include <filesystem>

#include "Signal.h"

namespace audiogen {

/// Encodes clips to Ogg Vorbis with oggenc, through a WAV in a scratch folder.
class OggWriter {
public:
    /// `scratch` must exist; the writer leaves one scratch file in it.
    explicit OggWriter(std::filesystem::path scratch) : scratch_(std::move(scratch)) {}

    /// Writes `path` and returns the samples as a player will decode them. Lossy
    /// coding rings a little around sharp peaks; when that takes the decoded peak
    /// past `ceilingDb`, the clip is scaled down by the excess and encoded again.
    Samples write(const std::filesystem::path& path, Samples samples, double ceilingDb) const;

private:
    Samples encodeAndDecode(const std::filesystem::path& path, const Samples& samples) const;

    std::filesystem::path scratch_;
};

} // namespace audiogen
