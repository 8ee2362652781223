#pragma once
// A list of weak handles to components kept in creation order: the scene's
// components, the enabled canvases, colliders and animators. Each entry keeps the
// order it was filed under, so an entry is found by binary search even after its
// component is gone; entries of destroyed components read as null until prune()
// drops them. Walks that call hooks take a snapshot() and look each entry up again.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class T> class OrderedRefs {
public:
    /// Files `item` at its place by creationOrder(); an item already listed stays once.
    void add(T& item) {
        const std::uint64_t order = item.creationOrder();
        if (entries_.empty() || entries_.back().order < order) {
            entries_.push_back(Entry{order, Ref<T>(item)});
            return;
        }
        auto at = find(order);
        if (at != entries_.end() && at->order == order) return;
        entries_.insert(at, Entry{order, Ref<T>(item)});
    }
    /// Takes `item` out; nothing when it is not listed.
    void remove(const T& item) {
        auto at = find(item.creationOrder());
        if (at != entries_.end() && at->order == item.creationOrder()) entries_.erase(at);
    }
    /// Drops the entries of destroyed components.
    void prune() {
        std::erase_if(entries_, [](const Entry& e) { return !e.ref; });
    }
    /// The handles in order, into `out` (reused to spare allocations); dead ones may
    /// be among them.
    void snapshot(std::vector<Ref<T>>& out) const {
        out.clear();
        out.reserve(entries_.size());
        for (const Entry& e : entries_)
            out.push_back(e.ref);
    }
    std::vector<Ref<T>> snapshot() const {
        std::vector<Ref<T>> out;
        snapshot(out);
        return out;
    }
    /// The live components in order, for walks that call no hooks.
    std::vector<T*> live() const {
        std::vector<T*> out;
        out.reserve(entries_.size());
        for (const Entry& e : entries_)
            if (T* t = e.ref.get()) out.push_back(t);
        return out;
    }
    /// Entries, dead ones included until the next prune().
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::uint64_t order;
        Ref<T> ref;
    };
    typename std::vector<Entry>::iterator find(std::uint64_t order) {
        return std::lower_bound(entries_.begin(), entries_.end(), order,
                                [](const Entry& e, std::uint64_t o) { return e.order < o; });
    }
    std::vector<Entry> entries_;
};

} // namespace engine
