#pragma once
// The state the engine keeps for the whole process, outside any object: the world
// and its clock, the input, the screen, the preference store, a quit signal received, the folders, the log's
// listeners, the sound device, the installed service backends, the sprite resolver and
// the screenshot taker. The desktop
// program sets it up once; a test that needs a program just started asks for it here.
//
// Caches of content read from the assets (atlases, fonts, registered templates) are
// kept: they hold what the files say, not what a run did.

namespace engine {

/// Puts every piece of the engine's process-wide state back as a program finds it at
/// start-up. The objects go first, while the modules their destructors reach still work.
void resetProcessState();

} // namespace engine
