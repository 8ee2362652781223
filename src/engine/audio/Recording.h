#pragma once
// The bounds a parent's own recording keeps before it may replace a shipped clip.
// Only the file's header is read (the WAV fmt and data chunks, the Ogg page headers),
// so that a file of any content is judged cheaply on the main thread and nothing
// beyond these bounds ever reaches a decoder: a low sample rate or a lying length
// would otherwise grow a few kilobytes into hundreds of megabytes of samples.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/FileRead.h"

namespace engine::audio::recording {

constexpr std::uintmax_t MAX_FILE_BYTES = file::limitOf(file::Kind::recording); ///< bytes on disk
constexpr std::uint32_t MIN_RATE = 8000;                                        ///< samples per second
constexpr std::uint32_t MAX_RATE = 192000;                                      ///< samples per second
constexpr unsigned MAX_CHANNELS = 2;                                            ///< mono or stereo
constexpr double MAX_SECONDS = 60;                                              ///< length when played
/// What the packets of an Ogg file could decode to at most (each packet at its
/// codec's longest), whatever its granule positions claim: a bound on the memory a
/// lying file can cost, loose enough for real files, whose packets are shorter.
constexpr double MAX_PACKET_SECONDS = 8 * MAX_SECONDS;

/// Why the recording at `path` is refused (one phrase, for the log line), or empty
/// when its header keeps every bound and promises some sound: a recording of no
/// samples would replace the shipped clip with silence. Reads only headers, through
/// the bounded reader; never decodes.
std::string refusal(const std::string& path);
/// The most bytes MAX_SECONDS of samples take in the open device's format (0 without
/// a device): checked again after decoding, in case a header understated the length.
std::size_t maxDecodedBytes();

} // namespace engine::audio::recording
