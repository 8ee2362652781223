#pragma once
// The signals that ask the program to end: SIGHUP (the terminal that started it
// closed), SIGINT and SIGTERM (a shutdown). The first one is noted for the frame loop,
// which then ends the run as a quit does, the settings saved; waits that could last
// (the settings folder's lock) look at it and stop. A second one ends the process at
// once, for a program that no longer answers.
namespace engine::quitsignal {

/// Takes the three signals from now on (after SDL's start, whose own handlers it replaces).
void install();
/// Whether one of them arrived since install() or reset().
bool received();
/// Forgets a signal received and gives the three back to their default action.
void reset();

} // namespace engine::quitsignal
