#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Background.h"
#include "engine/core/Log.h"

namespace engine::audio {
namespace fs = std::filesystem;

namespace {
std::ptrdiff_t bytesOf(const Mix_Chunk* c) { return c ? std::ptrdiff_t(c->alen) : 0; }

// SDL_mixer's decoders are not safe to run on two threads at once: a clip decoded
// on the main thread while the worker decodes another one could come out empty.
std::mutex& decoderMutex() {
    static std::mutex m;
    return m;
}
} // namespace

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, std::string path)
    : name_(std::move(name)), path_(std::move(path)), chunk_(chunk) {
    decoded::add(bytesOf(chunk_));
}

AudioClip::~AudioClip() {
    decoded::add(-bytesOf(chunk_));
    if (chunk_) Mix_FreeChunk(chunk_);
}

ClipPtr AudioClip::onDemand(const std::string& path) {
    return std::make_shared<AudioClip>(fs::path(path).stem().string(), nullptr, path);
}

ClipPtr AudioClip::load(const std::string& path) {
    auto clip = onDemand(path);
    if (deviceOpen() && !clip->chunk()) return nullptr;
    return clip;
}

void AudioClip::decodeLocked(bool ahead) const {
    if (chunk_ || tried_ || path_.empty()) return;
    tried_ = true;
    {
        std::lock_guard<std::mutex> one(decoderMutex());
        chunk_ = Mix_LoadWAV(path_.c_str());
        if (!chunk_) error_ = Mix_GetError();
    }
    ahead_ = ahead && chunk_;
    decoded::add(bytesOf(chunk_));
}

Mix_Chunk* AudioClip::chunk() const {
    std::lock_guard<std::mutex> lock(decoding_);
    // Decoding needs the device's format, so it waits for an open device.
    if (!deviceOpen()) return chunk_;
    decodeLocked(false);
    if (!chunk_ && tried_ && !failureLogged_) {
        failureLogged_ = true;
        log::warning("audio: cannot decode " + path_ + ": " + error_);
    }
    return chunk_;
}

void AudioClip::decodeAhead() {
    if (!deviceOpen() || path_.empty()) return;
    background::atWorkerExit(SDL_TLSCleanup);
    // The worker only holds on to clips someone still wants.
    background::run([weak = weak_from_this()] {
        if (auto clip = weak.lock()) {
            std::lock_guard<std::mutex> lock(clip->decoding_);
            clip->decodeLocked(true);
        }
    });
}

bool AudioClip::decodedAhead() const {
    std::lock_guard<std::mutex> lock(decoding_);
    return ahead_;
}

float AudioClip::length() const {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk() || Mix_QuerySpec(&freq, &format, &channels) == 0) return 0;
    const int frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    return static_cast<float>(chunk_->alen) / static_cast<float>(freq * frameBytes);
}

namespace {
bool isClipFile(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ogg" || ext == ".wav";
}

void decodeAllAhead(const std::map<std::string, ClipPtr>& clips) {
    for (const auto& [name, clip] : clips)
        clip->decodeAhead();
}

// Sorted, so that of two files with the same name the same one wins on every run.
std::vector<fs::path> clipFiles(const std::string& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file(ec) && isClipFile(e.path())) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}
} // namespace

std::map<std::string, ClipPtr> loadFolder(const std::string& dir, const std::string& overrideDir) {
    std::map<std::string, ClipPtr> clips;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        log::warning("audio: no clip folder " + dir);
        return clips;
    }
    for (const auto& file : clipFiles(dir)) {
        auto clip = AudioClip::onDemand(file.string());
        clips[clip->name()] = clip;
    }
    decodeAllAhead(clips);
    if (overrideDir.empty() || !fs::is_directory(overrideDir, ec)) return clips;
    for (const auto& file : clipFiles(overrideDir)) {
        if (!clips.count(file.stem().string())) continue;
        // A recording that cannot be decoded leaves the shipped clip in place.
        if (auto clip = AudioClip::load(file.string())) {
            clips[clip->name()] = clip;
            log::info("audio: " + file.string() + " replaces the shipped " + clip->name());
        }
    }
    return clips;
}

} // namespace engine::audio
