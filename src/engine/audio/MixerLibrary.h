#pragma once
// Where SDL2_mixer comes from. Linked in, it costs every start the loading of its
// decoders' libraries (synthesisers, codecs, their toolkits: dozens of them) before
// main runs, although the first picture needs none of them. The desktop build
// therefore loads it on a thread of its own once the first picture is up, and each
// Mix_ function waits for that load on its first call. Without the library every
// Mix_ call fails (SDL's error says why) and the game plays silently. Other builds
// link the mixer and these are no-ops.
namespace engine::audio::library {

/// Starts loading the mixer on a thread of its own (once; later calls do nothing).
void loadAhead();
/// Whether the load has ended (without waiting for it); true where the mixer is linked.
bool ready();
/// Whether the mixer's functions work: waits for the load (or loads here).
bool available();

} // namespace engine::audio::library
