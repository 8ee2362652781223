#pragma once
// The frame of a service's tests: a fresh world, a fake backend installed on demand,
// and after each test the service back on its default backend and the world reset.
// Frames are stepped by hand; a service answers from its pump, once a frame.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"

/// Installs a fresh fake in place of the service's backend in use; the service owns it
/// until the next install.
template <class Service, class Fake> Fake& installFake() {
    auto owned = std::make_unique<Fake>();
    Fake& f = *owned;
    Service::install(std::move(owned));
    return f;
}

template <class Service, class Fake> class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::World::reset(); }
    void TearDown() override {
        Service::install(nullptr);
        engine::World::reset();
    }
    static Fake& fake() { return installFake<Service, Fake>(); }
    static void frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine::World::get().frame(1.0f / 60);
    }
};
