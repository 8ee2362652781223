#pragma once
// Assets that arrive after the start. The browser build starts with what the splash shows
// and fetches the rest in packs while it plays (web/delivery.js): first the title's pack
// (its pictures), then the late one (the options' and illustrations' pictures, most
// sounds), each put in place all at once. Until then a scene waits at its change for the
// pack it needs, and whatever reads those assets reads them again once they are in. On the
// desktop everything is there from the start.
#include <functional>
#include <map>
#include <string>

namespace engine::lateAssets {

/// Whether the pack named `pack` is still on its way; with no name, whether any is.
bool pending(const std::string& pack = {});
/// Runs `fn` once every pack is in: now when nothing is pending, else in the first frame
/// after the last arrives.
void whenReady(std::function<void()> fn);
/// Holds the background load of a scene while what it needs is on its way: a scene that
/// `packOf` names waits for that pack only (for none when the name is empty), any other
/// scene for every pack.
void holdScenes(std::map<std::string, std::string> packOf);

} // namespace engine::lateAssets
