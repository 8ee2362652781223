#pragma once
// Maps ids of originals to ids of copies while a subtree is instantiated.
#include <unordered_map>

#include "engine/core/Ref.h"

namespace engine {

class RefRemap {
public:
    void add(ObjectId from, ObjectId to) { map_[key(from)] = to; }

    /// Re-points `r` at the copy of its target when that target was copied.
    template <class T> void operator()(Ref<T>& r) const {
        auto it = map_.find(key(r.id()));
        if (it != map_.end()) r = Ref<T>::fromId(it->second);
    }

private:
    static std::uint64_t key(ObjectId id) { return (std::uint64_t(id.index) << 32) | id.generation; }
    std::unordered_map<std::uint64_t, ObjectId> map_;
};

} // namespace engine
