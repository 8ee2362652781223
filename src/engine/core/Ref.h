#pragma once
// Weak handle to a scene object or component. It never owns; it reads null once
// the object is destroyed, so holders need no notification.
#include <cstddef>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace engine {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? object->id() : ObjectId{}) {}
    Ref(T& object) : id_(object.id()) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.id()) {}

    /// The object, or nullptr when it was destroyed or never set.
    T* get() const { return static_cast<T*>(Object::find(id_)); }
    /// Reading through a handle whose object is gone is a programmer error: check
    /// with get() or bool first wherever the object may have been destroyed.
    T* operator->() const { return alive(); }
    T& operator*() const { return *alive(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

    /// Only for the copy machinery, which re-points handles at copies.
    static Ref fromId(ObjectId id) {
        Ref r;
        r.id_ = id;
        return r;
    }

private:
    T* alive() const {
        T* t = get();
        ENGINE_ASSERT(t, "reading through a Ref whose object is gone or was never set");
        return t;
    }
    ObjectId id_;
};

} // namespace engine
