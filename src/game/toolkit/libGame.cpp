/*
 * Supplies small helpers that build on one another: absmax uses abs, chgnumLimit uses limitCheck,
 * and the scaled random values multiply rndn. The one value kept here between calls is rn_holder,
 * which o_srand sets and o_rand advances, so a seed fixes the sequence that follows. The other
 * random functions draw from the engine's generator and leave that sequence undisturbed.
 */
#include "game/toolkit/libGame.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/services/Network.h"

std::int64_t libGame::rn_holder = 1;

void libGame::log(const std::string& text) { engine::log::debug(text); }
bool libGame::logOn() { return engine::log::debugEnabled(); }

// ---------------------------------------------------------------- random numbers

int libGame::rand(int max) { return engine::random::range(0, max); }

int libGame::o_rand() {
    // The classic linear congruential step, wrapping in 64 bits.
    rn_holder = static_cast<std::int64_t>(static_cast<std::uint64_t>(rn_holder) * 214013u + 2531011u);
    // Bits 16 to 30 of the new state form the result: from state 1 the step gives 2745024, and the
    // value returned is 41.
    return static_cast<int>((rn_holder >> 16) & 0x7FFF);
}

int libGame::o_rand(int max) {
    const int v = o_rand();
    // The generator has advanced by one step even when max is 0, which is tested here to avoid a
    // division by zero.
    return max == 0 ? v : v % max;
}

void libGame::o_srand(std::int64_t s) { rn_holder = s; }

float libGame::rndn() { return static_cast<float>(engine::random::range(0, 1000)) * 0.001f; }

// The range excludes its upper end, so the draw is 0 or 1 and both signs are equally likely.
int libGame::rndpm() { return engine::random::range(0, 2) == 0 ? 1 : -1; }

float libGame::grndn(float n) { return rndn() * n; }

float libGame::grndnp(int n) { return rndn() * static_cast<float>(n) * static_cast<float>(rndpm()); }

// ---------------------------------------------------------------- integers

// The negation of INT_MIN does not exist; it saturates.
int libGame::abs(int n) { return n >= 0 ? n : (n == INT_MIN ? INT_MAX : -n); }

int libGame::absmax(int n, int max) {
    // Only the magnitude of max counts: n = -7 gives -5 for max 5 and for max -5.
    const int m = abs(max);
    if (abs(n) < m) return n;
    return n < 0 ? -m : m;
}

int libGame::mark(int n) { return n < 0 ? -1 : 1; }

// Zero takes the subtracting branch, so n = 0 with m = 3 gives -3.
int libGame::minus(int n, int m) { return n >= 0 ? n - m : n + m; }

int libGame::chgnumLoop(int n, int m, int min, int max) {
    int v = n + m;
    // The excess is dropped, not carried over: 8 + 5 in the range 0 to 9 gives 0, not 3.
    if (v > max) v = min;
    if (v < min) v = max;
    return v;
}

int libGame::chgnumLimit(int n, int m, int min, int max) {
    int v = n + m;
    limitCheck(v, max, min);
    return v;
}

void libGame::limitCheck(int& n, int max, int min) {
    if (n > max) n = max;
    // Tested last, so min wins if the limits are crossed.
    if (n < min) n = min;
}

int libGame::bignum(int a, int b) { return std::max(a, b); }

int libGame::smallnum(int a, int b) { return std::min(a, b); }

// ---------------------------------------------------------------- rectangle hits

bool libGame::BoxCheck(const CPoint& pos, const CRect& r) {
    return r.x <= pos.x && pos.x < r.x + r.w && r.y <= pos.y && pos.y < r.y + r.h;
}

bool libGame::BoxHitChk(const CRect& p1, const CRect& p2) {
    return p2.x <= p1.x + p1.w && p1.x <= p2.x + p2.w && p2.y <= p1.y + p1.h && p1.y <= p2.y + p2.h;
}

// ---------------------------------------------------------------- frame rate, colour, environment

float libGame::getfps() {
    const float dt = engine::Time::deltaTime();
    return dt > 0 ? 1.0f / dt : 0.0f;
}

// Taken from the constant gfps, about 0.0167 s, whatever the real frame rate is.
float libGame::get_1fps() { return 1.0f / static_cast<float>(gfps); }

engine::Color libGame::ColorGet(int c, float a) {
    // The mask drops bits above the channel: 0xFF8000 gives red 1, green 128 / 255 and blue 0.
    const auto channel = [c](int shift) { return static_cast<float>((c >> shift) & 0xFF) / 255.0f; };
    return {channel(16), channel(8), channel(0), a};
}

bool libGame::isEditor() { return false; }
bool libGame::networkOk() { return engine::services::internetReachable(); }
