#include "engine/app/Input.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// More fingers than any hand holds; beyond this a burst of touches is dropped.
constexpr std::size_t kMaxTouches = 20;

struct Event {
    enum class Kind { Down, Move, Up, Cancel } kind;
    int finger = 0;
    Vec2 pos;
};

struct Touchpad {
    std::vector<Event> queue; // since the last frame, in arrival order
    std::vector<Touch> touches;
    std::vector<Vec2> frameStart; // each touch's position when the frame began
    bool backPending = false;
    bool backDown = false;
    bool warnedFull = false;
    KeyRepeat keys;
    std::vector<std::string> keyPresses; // this frame's
};

Touchpad pad;

Touch* findTouch(int finger) {
    for (auto& t : pad.touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

bool isOver(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

void moveTo(std::size_t index, Vec2 pos) {
    Touch& t = pad.touches[index];
    t.position = pos;
    t.deltaPosition = pos - pad.frameStart[index];
}

void addTouch(int finger, Vec2 pos) {
    if (pad.touches.size() >= kMaxTouches) {
        if (!pad.warnedFull)
            log::warning("input: more than " + std::to_string(kMaxTouches) +
                         " fingers at once; the extra ones are ignored");
        pad.warnedFull = true;
        return;
    }
    pad.touches.push_back({finger, TouchPhase::Began, pos, {}});
    pad.frameStart.push_back(pos);
}

// Applies one event to this frame's snapshot; false when it has to wait for the
// next frame, because the finger already changed phase in this one.
bool apply(const Event& e) {
    Touch* t = findTouch(e.finger);
    const std::size_t index = t ? std::size_t(t - pad.touches.data()) : 0;
    switch (e.kind) {
    case Event::Kind::Down:
        if (!t) {
            addTouch(e.finger, e.pos);
            return true;
        }
        if (isOver(*t)) return false;
        // A second down of a finger we think is still down: the up got lost.
        moveTo(index, e.pos);
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
        return true;
    case Event::Kind::Move:
        if (!t) return true;
        if (isOver(*t)) return false;
        moveTo(index, e.pos);
        if (t->phase == TouchPhase::Stationary && !(t->deltaPosition == Vec2{})) t->phase = TouchPhase::Moved;
        return true;
    case Event::Kind::Up:
    case Event::Kind::Cancel:
        if (!t) return true;
        if (isOver(*t) || t->phase == TouchPhase::Began) return false;
        if (e.kind == Event::Kind::Up) moveTo(index, e.pos);
        t->phase = e.kind == Event::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        return true;
    }
    return true;
}

void dropFinishedTouches() {
    for (std::size_t i = pad.touches.size(); i-- > 0;) {
        if (!isOver(pad.touches[i])) continue;
        pad.touches.erase(pad.touches.begin() + std::ptrdiff_t(i));
        pad.frameStart.erase(pad.frameStart.begin() + std::ptrdiff_t(i));
    }
    if (pad.touches.size() < kMaxTouches) pad.warnedFull = false;
}

void enqueue(Event::Kind kind, int finger, Vec2 pos) { pad.queue.push_back({kind, finger, pos}); }

// A keyboard has about a hundred keys; more held at once is a fault of the feed.
constexpr std::size_t kMaxHeldKeys = 128;

} // namespace

// ---------------------------------------------------------------- keys

KeyRepeat::Held* KeyRepeat::find(const std::string& name) {
    for (auto& h : held_)
        if (h.name == name) return &h;
    return nullptr;
}

// A second down of a key that is held means its up got lost: it stays one press.
// A key that went up since the last frame and down again is a new press.
void KeyRepeat::down(const std::string& name) {
    if (Held* h = find(name)) {
        if (h->released) h->fresh = true;
        h->released = false;
        return;
    }
    if (held_.size() >= kMaxHeldKeys) return;
    held_.push_back({name});
}

void KeyRepeat::up(const std::string& name) {
    if (Held* h = find(name)) h->released = true;
}

void KeyRepeat::releaseAll() {
    for (auto& h : held_)
        h.released = true;
}

std::vector<std::string> KeyRepeat::frame(double now) {
    std::vector<std::string> presses;
    for (auto& h : held_) {
        if (h.fresh || (!h.released && now - h.pressedAt >= kRepeatSeconds - Time::kInstantSlack)) {
            presses.push_back(h.name);
            h.pressedAt = now;
        }
        h.fresh = false;
    }
    held_.erase(std::remove_if(held_.begin(), held_.end(), [](const Held& h) { return h.released; }),
                held_.end());
    return presses;
}

bool KeyRepeat::held(const std::string& name) const {
    return std::any_of(held_.begin(), held_.end(),
                       [&](const Held& h) { return h.name == name && !h.released; });
}

int Input::touchCount() { return int(pad.touches.size()); }

Touch Input::getTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        log::error("Input::getTouch: index " + std::to_string(index) + " out of range");
        return {};
    }
    return pad.touches[std::size_t(index)];
}

bool Input::backKeyDown() { return pad.backDown; }

const std::vector<std::string>& Input::keyPresses() { return pad.keyPresses; }
bool Input::keyHeld(const std::string& name) { return pad.keys.held(name); }
void Input::keyDown(const std::string& name) { pad.keys.down(name); }
void Input::keyUp(const std::string& name) { pad.keys.up(name); }

void Input::fingerDown(int fingerId, Vec2 pos) { enqueue(Event::Kind::Down, fingerId, pos); }
void Input::fingerMove(int fingerId, Vec2 pos) { enqueue(Event::Kind::Move, fingerId, pos); }
void Input::fingerUp(int fingerId, Vec2 pos) { enqueue(Event::Kind::Up, fingerId, pos); }

// Cancels the fingers known when the call is made, in order with the other events.
void Input::cancelAll() {
    std::vector<int> fingers;
    for (auto& t : pad.touches)
        fingers.push_back(t.fingerId);
    for (auto& e : pad.queue)
        if (e.kind == Event::Kind::Down) fingers.push_back(e.finger);
    std::sort(fingers.begin(), fingers.end());
    fingers.erase(std::unique(fingers.begin(), fingers.end()), fingers.end());
    for (int f : fingers)
        enqueue(Event::Kind::Cancel, f, {});
    pad.keys.releaseAll();
}

void Input::pressBack() { pad.backPending = true; }

void Input::beginFrame() {
    dropFinishedTouches();
    for (std::size_t i = 0; i < pad.touches.size(); ++i) {
        pad.touches[i].phase = TouchPhase::Stationary;
        pad.touches[i].deltaPosition = {};
        pad.frameStart[i] = pad.touches[i].position;
    }
    // Once one event of a finger waits, the later ones of that finger wait too.
    std::vector<Event> later;
    std::vector<int> waiting;
    for (const Event& e : pad.queue) {
        const bool blocked = std::find(waiting.begin(), waiting.end(), e.finger) != waiting.end();
        if (blocked || !apply(e)) {
            later.push_back(e);
            if (!blocked) waiting.push_back(e.finger);
        }
    }
    pad.queue = std::move(later);
    pad.backDown = pad.backPending;
    pad.backPending = false;
    pad.keyPresses = pad.keys.frame(Time::unscaledTime());
}

void Input::reset() { pad = Touchpad{}; }

} // namespace engine
