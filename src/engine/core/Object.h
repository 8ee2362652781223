#pragma once
// Identity for everything that lives in a scene. An object is known by a small
// id {index, generation}; the registry maps live ids to objects, so a handle to
// a destroyed object simply finds nothing (zero is the null id).
#include <cstddef>
#include <cstdint>

namespace engine {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool isValid() const { return index != 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object {
public:
    Object();
    /// A copy is a new object with an identity of its own.
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// The id while the object is alive; the null id once it was destroyed.
    ObjectId id() const { return id_; }
    bool isAlive() const { return id_.isValid(); }

    /// Looks up a live object; nullptr for a null or stale id.
    static Object* find(ObjectId id);
    /// How many objects (scene objects and components) hold a live id right now:
    /// a count that only grows when something is never destroyed.
    static std::size_t liveCount();

protected:
    /// Ends the identity now: every handle to this object reads null from here on,
    /// even if the memory is released later.
    void retire();

private:
    ObjectId id_;
};

} // namespace engine
