#pragma once
// The frame of a service's tests: a fresh process (so the service on its default
// backend) and a fake backend installed on demand.
// Frames are stepped by hand; a service answers from its pump, once a frame.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "unit/engine/app/FrameStepping.h"
#include "unit/engine/app/ProcessFixture.h"

/// Installs a fresh fake in place of the service's backend in use; the service owns it
/// until the next install.
template <class Service, class Fake> Fake& installFake() {
    auto owned = std::make_unique<Fake>();
    Fake& f = *owned;
    Service::install(std::move(owned));
    return f;
}

template <class Service, class Fake> class ServiceFixture : public FrameStepping<ProcessFixture> {
protected:
    static Fake& fake() { return installFake<Service, Fake>(); }
};
