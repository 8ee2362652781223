#pragma once
// ServiceSlot<T>: the one installed backend of a platform service, and the pump that runs it once a frame.
//
// Rules:
// - A service holds one backend at a time. get() installs the service's default the first time it finds
//   the slot empty; install() replaces the backend in use (the old one is destroyed).
// - A service that answers through callbacks delivers them from its pump(). pumpEachFrame() adds
//   T::get().pump() to the current world's scheduled phase at World::kOrderServices, once per world
//   however often it is called, so callbacks run on the main thread and never inside the call that asked.
#include <memory>
#include <utility>

#include "engine/core/World.h"

namespace engine::services {

template <class T> class ServiceSlot {
public:
    /// The backend in use; an empty slot is first given makeDefault()'s backend.
    template <class MakeDefault> static T& get(MakeDefault makeDefault) {
        if (!slot()) slot() = makeDefault();
        return *slot();
    }
    /// Takes ownership of the backend; the one it replaces is destroyed.
    static void install(std::unique_ptr<T> backend) { slot() = std::move(backend); }
    /// From now on the current world runs T::get().pump() once a frame; a second call adds nothing.
    static void pumpEachFrame() { World::get().extension<Pump>(); }

private:
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> backend;
        return backend;
    }
    struct Pump : WorldExtension {
        explicit Pump(World& world) {
            world.addSystem(
                Phase::Scheduled, [] { T::get().pump(); }, World::kOrderServices);
        }
    };
};

} // namespace engine::services
