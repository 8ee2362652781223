// The desktop build's SDL2_mixer, loaded at run time (see MixerLibrary.h): each
// Mix_ function the engine and its tests call is defined here and forwards to the
// library's own, looked up once. ELEVATOR_MIXER_SONAME (set by the build) names the
// library; without it the mixer is linked and this file holds only no-ops.
#include "engine/audio/MixerLibrary.h"

#ifndef ELEVATOR_MIXER_SONAME

namespace engine::audio::library {
void loadAhead() {}
bool ready() { return true; }
bool available() { return true; }
} // namespace engine::audio::library

#else

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace engine::audio::library {
namespace {

struct Library {
    std::mutex mutex;
    std::thread loader;
    std::atomic<bool> settled{false}; // loaded (or failed) and the loader joined
    std::atomic<bool> done{false};    // the loader has finished
    void* handle = nullptr;
    std::string error;
};

// Never destroyed: a loader still running when the process ends is simply cut off.
Library& lib() {
    static Library* l = new Library;
    return *l;
}

// On the loader's thread: the library and the dozens it needs are mapped and relocated
// there, not at the first Mix_ call on the main one.
void load(Library& l) {
    l.handle = dlopen(ELEVATOR_MIXER_SONAME, RTLD_LAZY | RTLD_LOCAL);
    if (!l.handle) {
        const char* why = dlerror();
        l.error = std::string("cannot load " ELEVATOR_MIXER_SONAME ": ") + (why ? why : "unknown error");
    }
}

void* settle() {
    Library& l = lib();
    if (!l.settled.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(l.mutex);
        if (!l.settled.load(std::memory_order_relaxed)) {
            if (l.loader.joinable())
                l.loader.join();
            else
                load(l);
            l.settled.store(true, std::memory_order_release);
        }
    }
    return l.handle;
}

template <class Fn> Fn* symbol(const char* name) {
    void* handle = settle();
    return handle ? reinterpret_cast<Fn*>(dlsym(handle, name)) : nullptr;
}

// What a call answers without the library: SDL's error says why.
template <class T> T unavailable(T answer) {
    SDL_SetError("%s", lib().error.empty() ? "SDL2_mixer lacks this function" : lib().error.c_str());
    return answer;
}
void unavailable() { unavailable(0); }

} // namespace

void loadAhead() {
    Library& l = lib();
    std::lock_guard<std::mutex> lock(l.mutex);
    if (l.settled.load(std::memory_order_relaxed) || l.loader.joinable()) return;
    l.loader = std::thread([&l] {
        load(l);
        l.done.store(true, std::memory_order_release);
    });
}

bool ready() {
    Library& l = lib();
    if (l.settled.load(std::memory_order_acquire)) return true;
    return l.done.load(std::memory_order_acquire);
}

bool available() { return settle() != nullptr; }

} // namespace engine::audio::library

using engine::audio::library::symbol;
using engine::audio::library::unavailable;

// One line each: the library's function, looked up once, or the answer without it.
#define ELEVATOR_FORWARD(name, fallback, ...)                                                                \
    static auto* fn = symbol<decltype(name)>(#name);                                                         \
    return fn ? fn(__VA_ARGS__) : unavailable(fallback)
#define ELEVATOR_FORWARD_VOID(name, ...)                                                                     \
    static auto* fn = symbol<decltype(name)>(#name);                                                         \
    if (fn)                                                                                                  \
        fn(__VA_ARGS__);                                                                                     \
    else                                                                                                     \
        unavailable()

extern "C" {
int Mix_Init(int flags) { ELEVATOR_FORWARD(Mix_Init, 0, flags); }
void Mix_Quit(void) { ELEVATOR_FORWARD_VOID(Mix_Quit); }
int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    ELEVATOR_FORWARD(Mix_OpenAudio, -1, frequency, format, channels, chunksize);
}
void Mix_CloseAudio(void) { ELEVATOR_FORWARD_VOID(Mix_CloseAudio); }
int Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
    ELEVATOR_FORWARD(Mix_QuerySpec, 0, frequency, format, channels);
}
int Mix_AllocateChannels(int numchans) { ELEVATOR_FORWARD(Mix_AllocateChannels, 0, numchans); }
Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
    static auto* fn = symbol<decltype(Mix_LoadWAV_RW)>("Mix_LoadWAV_RW");
    if (fn) return fn(src, freesrc);
    if (src && freesrc) SDL_RWclose(src); // the caller handed it over
    return unavailable<Mix_Chunk*>(nullptr);
}
Mix_Chunk* Mix_LoadWAV(const char* file) { ELEVATOR_FORWARD(Mix_LoadWAV, nullptr, file); }
void Mix_FreeChunk(Mix_Chunk* chunk) { ELEVATOR_FORWARD_VOID(Mix_FreeChunk, chunk); }
void Mix_ChannelFinished(void (*channel_finished)(int)) {
    ELEVATOR_FORWARD_VOID(Mix_ChannelFinished, channel_finished);
}
int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    ELEVATOR_FORWARD(Mix_PlayChannel, -1, channel, chunk, loops);
}
int Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks) {
    ELEVATOR_FORWARD(Mix_PlayChannelTimed, -1, channel, chunk, loops, ticks);
}
int Mix_Volume(int channel, int volume) { ELEVATOR_FORWARD(Mix_Volume, 0, channel, volume); }
int Mix_HaltChannel(int channel) { ELEVATOR_FORWARD(Mix_HaltChannel, 0, channel); }
void Mix_Pause(int channel) { ELEVATOR_FORWARD_VOID(Mix_Pause, channel); }
void Mix_Resume(int channel) { ELEVATOR_FORWARD_VOID(Mix_Resume, channel); }
int Mix_Playing(int channel) { ELEVATOR_FORWARD(Mix_Playing, 0, channel); }
int Mix_RegisterEffect(int chan, Mix_EffectFunc_t f, Mix_EffectDone_t d, void* arg) {
    ELEVATOR_FORWARD(Mix_RegisterEffect, 0, chan, f, d, arg);
}
int Mix_UnregisterEffect(int channel, Mix_EffectFunc_t f) {
    ELEVATOR_FORWARD(Mix_UnregisterEffect, 0, channel, f);
}
void Mix_SetPostMix(void (*mix_func)(void*, Uint8*, int), void* arg) {
    ELEVATOR_FORWARD_VOID(Mix_SetPostMix, mix_func, arg);
}
}

#endif
