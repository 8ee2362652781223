#pragma once
// Base of the persistent services that exist exactly once (T is the subclass).
// Instance() finds and remembers the one live T; it never makes one. A subclass
// calls singletonAwake() first thing in awake(): a duplicate removes itself there
// (the component only), so the first instance always wins and survives scene loads.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/toolkit/TypeName.h"

template <class T> class libSingle : public engine::Component {
public:
    /// The live T, searched for among the active objects while none is remembered;
    /// nullptr (and an error line) when there is none.
    static T* Instance() {
        if (T* live = instance_.get()) return live;
        instance_ = engine::World::get().findObjectOfType<T>();
        if (!instance_) engine::log::error(unqualifiedTypeName(typeid(T)) + "is nothing");
        return instance_.get();
    }

protected:
    /// The creation check. True for the instance, whose object is then kept across
    /// scene loads; false for a duplicate, which is already destroyed.
    bool singletonAwake() {
        if (Instance() != static_cast<T*>(this)) {
            engine::destroyImmediate(*this);
            return false;
        }
        engine::World::get().dontDestroyOnLoad(gameObject());
        return true;
    }

private:
    static inline engine::Ref<T> instance_;
};
