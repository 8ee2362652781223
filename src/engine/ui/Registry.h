#pragma once
// The canvases and colliders that are enabled, in creation order, kept per world so
// that drawing and the point query need not walk every component. Holders read
// through weak handles, so a component destroyed without notice simply drops out.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine::ui {

/// A number that orders components by creation; a copy (instantiate) is a new creation.
struct CreationOrder {
    std::uint64_t value = next();
    CreationOrder() = default;
    CreationOrder(const CreationOrder&) : value(next()) {}
    CreationOrder& operator=(const CreationOrder&) { return *this; }
    static std::uint64_t next() {
        static std::uint64_t counter = 0;
        return ++counter;
    }
};

template <class T> class Registry {
public:
    void add(T& item, CreationOrder order) {
        remove(item);
        auto at = std::upper_bound(entries_.begin(), entries_.end(), order.value,
                                   [](std::uint64_t v, const Entry& e) { return v < e.order; });
        entries_.insert(at, Entry{order.value, Ref<T>(item)});
    }
    void remove(const T& item) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [&](const Entry& e) { return e.ref.id() == item.id() || !e.ref; }),
                       entries_.end());
    }
    /// The live entries in creation order.
    std::vector<T*> live() const {
        std::vector<T*> out;
        out.reserve(entries_.size());
        for (auto& e : entries_)
            if (T* t = e.ref.get()) out.push_back(t);
        return out;
    }

private:
    struct Entry {
        std::uint64_t order;
        Ref<T> ref;
    };
    std::vector<Entry> entries_;
};

class Canvas;
class BoxCollider2D;

struct UiRegistry : WorldExtension {
    explicit UiRegistry(World&) {}
    Registry<Canvas> canvases;
    Registry<BoxCollider2D> colliders;
};

inline UiRegistry& uiRegistry() { return World::get().extension<UiRegistry>(); }

} // namespace engine::ui
