/*
 * Keeps a single permit flag that take uses up, so two grants in a row still open only one way
 * out.
 */
#include "game/ads/libGate.h"

#include "engine/core/Log.h"

void libGate::grant() { permit_ = true; }

void libGate::revoke() { permit_ = false; }

bool libGate::take(const std::string& what) {
    if (!permit_) {
        engine::log::warning("libGate: no grown-up has opened the way out; " + what + " stays closed");
        return false;
    }
    permit_ = false;
    return true;
}
