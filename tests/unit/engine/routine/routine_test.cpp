/*
 * Checks in which frame, and at which point of it, routines and delayed invokes run. A routine is
 * a callable that returns a Wait after each step; it takes its first step inside startRoutine and
 * is resumed by later frames until it returns Wait::done(). The tests step frames of a fixed
 * length and then compare step counts or the shared events list. The owner component ties both
 * kinds of work to its object, so deactivating or destroying that object ends them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "unit/engine/app/FrameStepping.h"
#include "unit/engine/app/ProcessFixture.h"

using namespace engine;

namespace {

std::vector<std::string> events;

struct Owner : Component {};

// Starts a routine from its first update; the routine logs each step with the frame.
struct Starter : Component {
    std::vector<Wait> waits;
    RoutineHandle handle;
    explicit Starter(std::vector<Wait> w) : waits(std::move(w)) {}
    void update() override {
        events.push_back("update " + std::to_string(Time::frameCount()));
        // The id is non-zero once a routine has started, so later updates only log.
        if (handle.id) return;
        handle = startRoutine(*this, [this, i = std::size_t(0)]() mutable {
            events.push_back("step " + std::to_string(Time::frameCount()));
            // Two waits make three steps: the step after the last wait finds i at the end and
            // returns done.
            return i < waits.size() ? waits[i++] : Wait::done();
        });
    }
};

class RoutineTest : public FrameStepping<ProcessFixture> {
protected:
    // A quarter is exact in binary floating point, so sums of steps meet whole and half seconds
    // without rounding.
    static constexpr float kStep = 0.25f;
    void SetUp() override {
        events.clear();
        holder = &GameObject::create("holder");
        owner = &holder->addComponent<Owner>();
    }
    // A routine that counts its steps and waits `wait` after each.
    RoutineHandle counter(int& steps, Wait wait) {
        // Keeps a reference to steps, so the counter must outlive the routine or the routine be
        // stopped first.
        return startRoutine(*owner, [&steps, wait] {
            ++steps;
            return wait;
        });
    }
    GameObject* holder = nullptr;
    Owner* owner = nullptr;
};

TEST_F(RoutineTest, FirstStepAtOnceThenOneStepAFrameFromTheNext) {
    holder->addComponent<Starter>(std::vector<Wait>{Wait::nextFrame(), Wait::nextFrame()});
    frames(4, kStep);
    // The first step runs inside the update that starts it; the later ones come after the update
    // of their frame. The third returns done, which leaves frame 4 with an update alone.
    EXPECT_EQ(events, (std::vector<std::string>{"update 1", "step 1", "update 2", "step 2", "update 3",
                                                "step 3", "update 4"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterRenderingOfThatSameFrame) {
    World::get().addSystem(Phase::Render, [] { events.push_back("render"); });
    holder->addComponent<Starter>(std::vector<Wait>{Wait::endOfFrame(), Wait::endOfFrame()});
    frames(2, kStep);
    // Step 1 appears twice: once inside update, once after that frame's render. The wait returned
    // from there lasts until the end of frame 2.
    EXPECT_EQ(events, (std::vector<std::string>{"update 1", "step 1", "render", "step 1", "update 2",
                                                "render", "step 2"}));
}

TEST_F(RoutineTest, SecondsWaitInGameTimeRealSecondsIgnoreTheTimeScale) {
    Time::setTimeScale(0.5f);
    int game = 0, real = 0;
    counter(game, Wait::forSeconds(1));
    counter(real, Wait::forRealSeconds(1));
    frames(3, kStep); // 0.75 s real, 0.375 s game
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);
    frames(1, kStep); // 1 s real
    EXPECT_EQ(real, 2);
    frames(4, kStep); // 1 s game
    EXPECT_EQ(game, 2);
    // Eight frames give 2 s real, hence the first step and two more; at half speed they give 8 *
    // 0.125 = 1 s game, hence one more.
    EXPECT_EQ(real, 3);
}

// The clock sums float frame times: three frames of 0.1 s fall a hair short of
// 0.3 s, yet they must end a 0.3 s wait, not the frame after. Over a long wait the
// shortfall grows: 300 frames of 0.13 s miss 39 s by 1.4 microseconds.
TEST_F(RoutineTest, TimedWaitEndsOnTheFrameThatReachesIt) {
    struct Case {
        float wait, dt;
        int frames;
    };
    for (const Case c :
         {Case{1, 1 / 60.0f, 60}, Case{0.3f, 0.1f, 3}, Case{0.5f, 0.25f, 2}, Case{39, 0.13f, 300}}) {
        int steps = 0;
        const RoutineHandle h = counter(steps, Wait::forSeconds(c.wait));
        // One frame short of the wait must not end it, so the tolerance for rounding can't let it
        // end early either.
        frames(c.frames - 1, c.dt);
        EXPECT_EQ(steps, 1) << c.wait;
        frames(1, c.dt);
        EXPECT_EQ(steps, 2) << c.wait;
        // steps goes out of scope here, and the routine would otherwise go on writing to it.
        stopRoutine(h);
    }
}

// Deactivating or destroying the owner's object ends its routines for good;
// disabling the component alone does not. A destroy() lets the frame finish first.
TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
    struct Case {
        const char* name;
        void (*act)(GameObject& parent, Owner& c);
        int steps;
    };
    // The count includes the first step, taken at the start. With four frames a surviving routine
    // reaches 1 + 4 = 5, a destroy() lets one more frame through for 2, and the immediate cases
    // stay at 1.
    const Case cases[] = {
        {"destroy", [](GameObject&, Owner& c) { destroy(c.gameObject()); }, 2},
        {"destroy component", [](GameObject&, Owner& c) { destroyImmediate(c); }, 1},
        {"deactivate parent", [](GameObject& p, Owner&) { p.setActive(false); }, 1},
        {"disable component", [](GameObject&, Owner& c) { c.setEnabled(false); }, 5},
    };
    for (const Case& c : cases) {
        World::reset();
        GameObject& parent = GameObject::create("parent");
        Owner& o = GameObject::create("child", &parent).addComponent<Owner>();
        int steps = 0;
        const RoutineHandle h = startRoutine(o, [&] {
            ++steps;
            return Wait::nextFrame();
        });
        c.act(parent, o);
        frames(2, kStep);
        // Switched on again to show that a routine ended by deactivation doesn't resume.
        parent.setActive(true);
        frames(2, kStep);
        EXPECT_EQ(steps, c.steps) << c.name;
        EXPECT_EQ(isRoutineRunning(h), c.steps == 5) << c.name;
    }
}

TEST_F(RoutineTest, StopOneOrAllOfAnOwner) {
    Owner& other = GameObject::create("other").addComponent<Owner>();
    int a = 0, b = 0, c = 0;
    const RoutineHandle ha = counter(a, Wait::nextFrame());
    const RoutineHandle hb = counter(b, Wait::endOfFrame());
    startRoutine(other, [&] {
        ++c;
        return Wait::nextFrame();
    });
    stopRoutine(ha);
    EXPECT_FALSE(isRoutineRunning(ha));
    EXPECT_TRUE(isRoutineRunning(hb));
    stopAllRoutines(*owner);
    EXPECT_FALSE(isRoutineRunning(hb));
    frames(2, kStep);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // The other owner's routine is untouched: its first step and one for each of the two frames.
    EXPECT_EQ(c, 3);
}

TEST_F(RoutineTest, FinishedOrRefusedRoutinesAreNotRunning) {
    int steps = 0;
    EXPECT_FALSE(isRoutineRunning(counter(steps, Wait::done())));
    holder->setActive(false);
    // An inactive owner is refused: the handle is false and not even the first step runs, so steps
    // keeps the 1 from the routine above.
    EXPECT_FALSE(counter(steps, Wait::nextFrame()));
    EXPECT_EQ(steps, 1);
}

TEST_F(RoutineTest, InvokeFiresOnceAfterItsDelayInGameTime) {
    Time::setTimeScale(0.5f);
    std::vector<long> fired;
    invoke(
        *owner, [&] { fired.push_back(Time::frameCount()); }, 0.5f);
    // The minus sign tells this invoke from the one above in the shared list.
    invoke(
        *owner, [&] { fired.push_back(-Time::frameCount()); }, 0);
    frames(6, kStep);
    // Half speed gives 0.125 s of game time a frame, so 0.5 s is reached in frame 4. The zero
    // delay, asked for before any frame, fires in frame 1.
    EXPECT_EQ(fired, (std::vector<long>{-1, 4}));
}

// The clock stands still within a frame, so an invoke made in update() fires in
// the next frame at the earliest, as a zero wait does.
TEST_F(RoutineTest, ZeroDelayInvokeFromUpdateFiresNextFrame) {
    struct Caller : Component {
        std::vector<long>* fired;
        explicit Caller(std::vector<long>* f) : fired(f) {}
        void update() override {
            if (Time::frameCount() == 1)
                invoke(
                    *this, [this] { fired->push_back(Time::frameCount()); }, 0);
        }
    };
    std::vector<long> fired;
    holder->addComponent<Caller>(&fired);
    frames(3, kStep);
    EXPECT_EQ(fired, std::vector<long>{2});
}

TEST_F(RoutineTest, InvokeRunsBeforeRoutinesOfTheSameFrame) {
    invoke(
        *owner, [] { events.push_back("invoke"); }, 0.25f);
    startRoutine(*owner, [n = 0]() mutable {
        // n is 0 on the first step, which only waits; the second logs and ends. Both the routine
        // and the invoke fall due in the same frame.
        if (n++) events.push_back("routine");
        return n < 2 ? Wait::forSeconds(0.25f) : Wait::done();
    });
    frames(1, kStep);
    EXPECT_EQ(events, (std::vector<std::string>{"invoke", "routine"}));
}

TEST_F(RoutineTest, InvokeIsDroppedWhenCancelledOrTheOwnerIsGoneOrInactive) {
    Owner& gone = GameObject::create("gone").addComponent<Owner>();
    Owner& asleep = GameObject::create("asleep").addComponent<Owner>();
    int calls = 0;
    for (Owner* o : {owner, &gone, &asleep})
        invoke(
            *o, [&] { ++calls; }, 0.5f);
    cancelInvokes(*owner);
    destroyImmediate(gone.gameObject());
    asleep.gameObject().setActive(false);
    frames(3, kStep);
    // The 0.5 s passed while the object was off. Switching it on shows that its invoke was
    // dropped, not merely put off.
    asleep.gameObject().setActive(true);
    frames(1, kStep);
    EXPECT_EQ(calls, 0);
}

} // namespace
