#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    std::uint32_t generation = 1;
    Object* object = nullptr;
};

// Slot 0 stays empty so that the zero id is null. Never freed: objects that
// outlive main (the world's static instance) still retire their ids at exit.
std::vector<Slot>& slots() {
    static auto* s = new std::vector<Slot>(1);
    return *s;
}
std::vector<std::uint32_t>& freeList() {
    static auto* f = new std::vector<std::uint32_t>;
    return *f;
}

ObjectId allocate(Object* o) {
    auto& s = slots();
    auto& f = freeList();
    std::uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s.size());
        s.emplace_back();
    }
    s[index].object = o;
    return {index, s[index].generation};
}

} // namespace

Object::Object() : id_(allocate(this)) {}
Object::Object(const Object&) : id_(allocate(this)) {}
Object::~Object() { retire(); }

void Object::retire() {
    if (!id_.isValid()) return;
    Slot& slot = slots()[id_.index];
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    freeList().push_back(id_.index);
    id_ = {};
}

Object* Object::find(ObjectId id) {
    if (!id.isValid()) return nullptr;
    auto& s = slots();
    if (id.index >= s.size()) return nullptr;
    const Slot& slot = s[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

// Slot 0 is never handed out; every other slot is either live or on the free list.
std::size_t Object::liveCount() { return slots().size() - 1 - freeList().size(); }

} // namespace engine
