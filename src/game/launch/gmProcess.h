#pragma once
// The game's process-wide state on top of the engine's: the launch's screen values,
// the seeded generator, the language, the camera mode, the save data in memory and
// the first-run mark of the ads. Tests start from here as the toy starts from main().

struct gmProcess {
    /// The engine's reset, then every static of the game back to its start-up value.
    static void reset();
};
