#pragma once
// Runs two tests of one fixture one after the other in this process, as a whole test
// binary runs them (ctest gives each test a process of its own, which hides what a
// test leaves behind): the first changes what a test may change, the second looks for
// what it still finds of it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Input.h"
#include "engine/app/Prefs.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace twotests {

/// A change the first test makes, and whether the second still finds it.
struct Leak {
    std::string name;
    std::function<void()> leave;
    std::function<bool()> found;
};

template <class Fixture> class Run : public Fixture {
public:
    explicit Run(std::function<void()> body) : body_(std::move(body)) {}
    void once() {
        this->SetUp();
        if (!::testing::Test::HasFatalFailure()) TestBody();
        this->TearDown();
    }

private:
    void TestBody() override { body_(); }
    std::function<void()> body_;
};

/// What any test can change in the engine.
inline std::vector<Leak> engineLeaks() {
    // Shared, so that a listener outliving the first test still has its count.
    auto heard = std::make_shared<int>(0);
    auto before = std::make_shared<int>(0);
    return {
        {"a safe area",
         [] {
             engine::Screen::setSafeArea({0, 40, 900, 600});
         },
         [] {
             return !(engine::Screen::safeArea() ==
                      engine::Rect{0, 0, float(engine::Screen::width()), float(engine::Screen::height())});
         }},
        {"a time scale", [] { engine::Time::setTimeScale(0.5f); },
         [] { return engine::Time::timeScale() != 1; }},
        {"a key held", [] { engine::Input::keyDown("Space"); },
         [] {
             engine::Input::beginFrame();
             return !engine::Input::keyPresses().empty();
         }},
        {"a stored key", [] { engine::Prefs::get().setInt("left by the first test", 1); },
         [] { return engine::Prefs::get().hasKey("left by the first test"); }},
        {"a log listener",
         [heard] { engine::log::addListener([heard](engine::LogLevel, const std::string&) { ++*heard; }); },
         [heard, before] {
             *before = *heard;
             engine::log::info("the second test");
             return *heard != *before;
         }},
    };
}

/// The names of the leaks the second test of the fixture finds.
template <class Fixture> std::vector<std::string> leftOver(std::vector<Leak> leaks) {
    Run<Fixture>([&leaks] {
        for (auto& l : leaks)
            l.leave();
    }).once();
    std::vector<std::string> found;
    Run<Fixture>([&] {
        for (auto& l : leaks)
            if (l.found()) found.push_back(l.name);
    }).once();
    return found;
}
template <class Fixture> std::vector<std::string> leftOver() { return leftOver<Fixture>(engineLeaks()); }

} // namespace twotests
