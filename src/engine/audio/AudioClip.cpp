#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Recording.h"
#include "engine/core/Background.h"
#include "engine/core/FileRead.h"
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

// The decoder's own reason for the last failure.
std::string decoderError() {
    std::string why = Mix_GetError();
    return why.empty() ? "no decoder took it" : why;
}

// A read of bytes in memory for the decoder; null, with SDL's error set, when SDL
// cannot address that many.
SDL_RWops* memoryRead(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() > std::size_t(INT_MAX)) {
        SDL_SetError("too large for a clip");
        return nullptr;
    }
    return SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
}

// A clip's file for the decoder, through the bounded reader (a parent's recording may
// be anything by the time it decodes); null, with `why`, when it is not to be read.
SDL_RWops* fileRead(const std::string& path, std::string& why) {
    file::Opened opened = file::open(path, file::Kind::recording);
    std::FILE* stream = opened.toStdio();
    if (!stream) {
        why = opened.why();
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE);
    if (!rw) {
        std::fclose(stream);
        why = SDL_GetError();
    }
    return rw;
}

// Why a file the decoder gave up on failed: the system's reason when it cannot even
// be read (the decoder's own text then names no cause), else the decoder's.
std::string decodeFailure(const std::string& path) {
    file::Opened opened = file::open(path, file::Kind::recording);
    if (!opened.ok()) return opened.why();
    char byte;
    ssize_t n = 0;
    while ((n = ::read(opened.fd, &byte, 1)) < 0 && errno == EINTR) {
    }
    return n < 0 ? std::string("unreadable (") + std::strerror(errno) + ")" : decoderError();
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

ClipPtr AudioClip::recording(const std::string& path, ClipPtr shipped) {
    auto clip = onDemand(path);
    clip->fallback_ = std::move(shipped);
    clip->bounded_ = true;
    return clip;
}

ClipPtr AudioClip::fromMemory(std::string name, std::vector<std::uint8_t> bytes, std::string origin) {
    auto clip =
        std::make_shared<AudioClip>(std::move(name), nullptr, origin.empty() ? "memory" : std::move(origin));
    clip->bytes_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    if (deviceOpen() && !clip->chunk()) return nullptr;
    return clip;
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
        if (bytes_) {
            SDL_RWops* rw = memoryRead(*bytes_);
            chunk_ = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
            if (!chunk_) error_ = decoderError();
            bytes_.reset(); // the chunk holds the samples now; a failure is not retried
        } else if (SDL_RWops* rw = fileRead(path_, error_)) {
            chunk_ = Mix_LoadWAV_RW(rw, 1);
            if (!chunk_) error_ = decodeFailure(path_);
        }
    }
    // The header promised the bounds; the samples have the last word.
    if (chunk_ && bounded_ && (chunk_->alen == 0 || chunk_->alen > recording::maxDecodedBytes())) {
        error_ = chunk_->alen == 0 ? std::string("no sound in it")
                                   : "longer than the " + std::to_string(int(recording::MAX_SECONDS)) +
                                         " s a recording may last";
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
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
        log::warning("audio: cannot decode " + path_ + ": " + error_ +
                     (fallback_ ? "; the shipped " + name_ + " plays instead" : "; it plays nothing"));
    }
    if (!chunk_ && fallback_) return fallback_->chunk();
    return chunk_;
}

void AudioClip::decodeAhead() {
    if (path_.empty() || detail::decodeOnceOpen(shared_from_this()) || !deviceOpen()) return;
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
    const Mix_Chunk* samples = chunk(); // the shipped clip's when this one failed
    if (!samples || Mix_QuerySpec(&freq, &format, &channels) == 0) return 0;
    const int frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    return static_cast<float>(samples->alen) / static_cast<float>(freq * frameBytes);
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
std::vector<fs::directory_entry> entries(const std::string& dir) {
    std::vector<fs::directory_entry> all;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        all.push_back(e);
    std::sort(all.begin(), all.end());
    return all;
}

std::vector<fs::path> clipFiles(const std::string& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : entries(dir))
        if (e.is_regular_file(ec) && isClipFile(e.path())) files.push_back(e.path());
    return files;
}

// Why an entry of a parent's recordings folder is no recording the toy uses, or
// empty when it may be one; the first reason that holds, in this order.
std::string notARecording(const fs::directory_entry& e, const std::map<std::string, ClipPtr>& shipped) {
    std::error_code ec;
    const fs::file_status st = e.status(ec); // follows a link
    if (ec) {
        std::error_code linkEc;
        const char* what = e.is_symlink(linkEc) ? "a link that cannot be followed" : "cannot be examined";
        return std::string(what) + " (" + ec.message() + ")";
    }
    struct Rule {
        bool ignored;
        const char* why;
    };
    const Rule rules[] = {
        {fs::is_directory(st), "a folder, not a recording"},
        {!fs::is_regular_file(st), "not a regular file"},
        {!isClipFile(e.path()), "not a .wav or .ogg file"},
        {!shipped.count(e.path().stem().string()), "not a clip name the toy uses"},
    };
    for (const Rule& r : rules)
        if (r.ignored) return r.why;
    return "";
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
    const std::map<std::string, ClipPtr> shipped = clips;
    for (const auto& e : entries(overrideDir)) {
        const std::string file = e.path().string();
        if (std::string why = notARecording(e, shipped); !why.empty()) {
            log::warning("audio: ignoring " + file + " in the recordings folder: " + why);
            continue;
        }
        const std::string name = e.path().stem().string();
        // Only the header is read here; the samples decode on the worker like the shipped ones.
        if (std::string why = recording::refusal(file); !why.empty()) {
            log::warning("audio: refusing the recording " + file + ": " + why + "; the shipped " + name +
                         " plays instead");
            continue;
        }
        auto clip = AudioClip::recording(file, shipped.at(name));
        clip->decodeAhead();
        clips[name] = clip;
        log::info("audio: " + file + " replaces the shipped " + name);
    }
    return clips;
}

} // namespace engine::audio
