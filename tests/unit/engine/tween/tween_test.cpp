/*
 * Checks tweens, sequences and delayed calls by building them on a game object, stepping frames of
 * known length and comparing positions and callback order with values worked out by hand. A tween
 * moves one property along an ease curve; a sequence places tweens, pauses and callbacks on one
 * timeline and takes over the tweens it is given. The cases cover time left over within a frame,
 * start values read late, killing with and without completion, destroyed targets, and game time
 * against real time. State lives in the World, so handles must cope with its reset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "unit/engine/app/FrameStepping.h"
#include "unit/engine/app/ProcessFixture.h"

using namespace engine;
using namespace engine::tween;

namespace {

class TweenTest : public FrameStepping<ProcessFixture> {
protected:
    void SetUp() override { card = &GameObject::create("card"); }
    // The World owns the object. After a test destroys it or resets the World, this pointer
    // dangles, and obj(), x() and y() must not be used.
    GameObject* card = nullptr;
    GameObject& obj() { return *card; }
    // Returns a reference to the live position, so tests can also move the object through it, as
    // other code might in the middle of a tween.
    float& x() { return card->transform().localPosition.x; }
    float& y() { return card->transform().localPosition.y; }
};

struct EaseCase {
    Ease ease;
    float u, expected;
};

TEST(Ease, CurvesAtChosenPoints) {
    // sin(45 degrees), about 0.7071: OutSine at half way, while InSine gives 1 - s, about 0.2929.
    // OutQuad at 0.1 is 1 - 0.9 * 0.9 = 0.19. The last two rows show that input outside 0 to 1 is
    // clamped: -0.5 gives 0 and 1.5 gives 1.
    const float s = std::sqrt(0.5f);
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f}, {Ease::InSine, 0.5f, 1 - s},  {Ease::OutSine, 0.5f, s},
        {Ease::OutQuad, 0.5f, 0.75f}, {Ease::OutQuad, 0.1f, 0.19f}, {Ease::InSine, 1.0f, 1.0f},
        {Ease::OutSine, -0.5f, 0.0f}, {Ease::Linear, 1.5f, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(evaluate(c.ease, c.u), c.expected, 1e-5f) << int(c.ease) << " at " << c.u;
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEndIsExact) {
    x() = 10;
    bool done = false;
    moveLocalX(obj(), 110, 1).onComplete([&] { done = true; });
    frames(1, 0.25f);
    // A quarter of the way, OutQuad gives 1 - 0.5625 = 0.4375, so x is 53.75.
    EXPECT_NEAR(x(), 10 + 100 * (1 - 0.75f * 0.75f), 1e-3f);
    frames(3, 0.25f);
    // Compared exactly: the finished tween must sit on its end value, with no rounding left from
    // the curve.
    EXPECT_EQ(x(), 110);
    EXPECT_TRUE(done);
    EXPECT_EQ(activeCount(), 0u);
}

// The splash card: rest, drop in, rest, fly out. Whatever the frame length, every
// instant fires once, in order, in the first frame at or after it, and each tween
// starts from where the one before it ended.
class SplashSequence : public TweenTest, public ::testing::WithParamInterface<float> {};

TEST_P(SplashSequence, InstantsFireOnTimeWhateverTheFrameLength) {
    const float dt = GetParam();
    y() = 640;
    struct Hit {
        std::string what;
        double t;
        float y;
    };
    std::vector<Hit> hits;
    // Time and height are read inside the callback, so they show what game code would see at that
    // instant and not at the end of the frame.
    auto hit = [&](std::string what) { hits.push_back({std::move(what), Time::time(), y()}); };
    Sequence seq;
    seq.appendInterval(0.2f)
        .append(moveLocalY(obj(), 0, 1).setEase(Ease::InSine))
        .appendCallback([&] { hit("rest"); })
        .appendInterval(2)
        .appendCallback([&] { hit("leave"); })
        .append(moveLocalY(obj(), 1024, 1).setEase(Ease::OutSine))
        .onComplete([&] { hit("done"); });
    // 0.2 + 1 + 2 + 1; callbacks take no time.
    EXPECT_FLOAT_EQ(seq.duration(), 4.2f);
    // Enough frames to pass 4.2 s at each length tested: at 0.33 s it is 15 frames, or 4.95 s.
    frames(int(5.0f / dt), dt);

    ASSERT_EQ(hits.size(), 3u);
    const double at[] = {1.2, 3.2, 4.2};
    const float yAt[] = {0, 0, 1024};
    for (int i = 0; i < 3; ++i) {
        // A hit may come no earlier than its instant and less than one frame after it. With 0.33 s
        // frames the instant at 1.2 s fires in the fourth frame, at 1.32 s. The small slack
        // absorbs rounding in the summed time.
        EXPECT_GE(hits[i].t, at[i] - 1e-5) << hits[i].what;
        EXPECT_LT(hits[i].t, at[i] + dt) << hits[i].what;
        // The height must be the exact end of the move before, even when the frame runs past the
        // instant.
        EXPECT_EQ(hits[i].y, yAt[i]) << hits[i].what;
    }
    EXPECT_EQ(hits[0].what, "rest");
    EXPECT_EQ(hits[2].what, "done");
    EXPECT_FALSE(seq.isActive());
}

// At 0.1 s the instants fall on frame ends (1.2 s is frame 12), which tests rounding; at 0.33 s
// they fall inside frames.
INSTANTIATE_TEST_SUITE_P(FrameLengths, SplashSequence, ::testing::Values(1 / 60.0f, 0.1f, 0.33f));

TEST_F(TweenTest, BigFrameCarriesLeftOverTimeIntoTheNextTween) {
    y() = 640;
    Sequence seq;
    seq.appendInterval(0.2f)
        .append(moveLocalY(obj(), 0, 1).setEase(Ease::InSine))
        .appendInterval(2)
        .append(moveLocalY(obj(), 1024, 1).setEase(Ease::OutSine));
    frames(1, 0.33f);
    // The pause uses 0.2 s of the frame, and the remaining 0.13 s already goes into the drop.
    EXPECT_NEAR(y(), 640 * (1 - evaluate(Ease::InSine, 0.13f)), 1e-3f);
    frames(9, 0.33f); // 3.30 s: 0.1 s into the second tween
    // The tolerance is wider because the card moves at nearly 1600 units a second here, so a
    // timing error of 0.03 ms already shifts it by about 0.05.
    EXPECT_NEAR(y(), 1024 * evaluate(Ease::OutSine, 0.1f), 0.05f);
}

TEST_F(TweenTest, OneFrameJumpingOverSeveralInstantsFiresThemInTimelineOrder) {
    std::vector<std::string> order;
    Sequence seq;
    // Build order and time order differ on purpose: "inserted" is added after the callback at 1 s
    // but belongs at 0.5 s. "end" and "complete" share the 2 s mark, where completion comes last.
    seq.append(moveLocalX(obj(), 100, 1))
        .appendCallback([&] { order.push_back("after move x=" + std::to_string(int(x()))); })
        .insertCallback(0.5f, [&] { order.push_back("inserted"); })
        .appendInterval(1)
        .appendCallback([&] { order.push_back("end"); })
        .onComplete([&] { order.push_back("complete"); });
    Time::setTimeScale(10); // one frame of 0.3 s is 3 s of game time
    frames(1, 0.3f);
    EXPECT_EQ(order, (std::vector<std::string>{"inserted", "after move x=100", "end", "complete"}));
}

TEST_F(TweenTest, TweenInSequenceReadsItsStartWhenReached) {
    Sequence seq;
    seq.appendInterval(0.5f).append(moveLocalX(obj(), 100, 1).setEase(Ease::Linear));
    frames(1, 0.25f);
    x() = 60; // moved by someone else before the tween's turn
    // Ends at 0.75 s, a quarter into the move: 60 + 10 = 70. A start value read when the sequence
    // was built would give 25.
    frames(2, 0.25f);
    EXPECT_NEAR(x(), 60 + 40 * 0.25f, 1e-3f);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartAfterTheDelay) {
    moveLocalX(obj(), 100, 1).setEase(Ease::Linear).setDelay(0.5f);
    frames(1, 0.25f);
    EXPECT_EQ(x(), 0);
    x() = 20;
    frames(2, 0.25f);
    // 0.25 s after the delay, x is 20 + 20 = 40; with the start read at creation it would be 25.
    EXPECT_NEAR(x(), 20 + 80 * 0.25f, 1e-3f);
}

TEST_F(TweenTest, KillWithoutCompletingStopsEverythingAhead) {
    int calls = 0, completions = 0;
    Sequence seq;
    seq.append(moveLocalX(obj(), 100, 1).setEase(Ease::Linear))
        .appendCallback([&] { ++calls; })
        .onComplete([&] { ++completions; });
    frames(2, 0.25f);
    // At 0.5 s the linear move is half done. The kill must leave x at 50 and fire neither the
    // callback nor the completion in the 2 s that follow.
    seq.kill();
    frames(8, 0.25f);
    EXPECT_NEAR(x(), 50, 1e-3f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(seq.isActive());
    EXPECT_EQ(activeCount(), 0u);
}

TEST_F(TweenTest, KillCompletingJumpsToTheEndFiringWhatIsLeft) {
    std::vector<std::string> order;
    Sequence seq;
    seq.append(moveLocalX(obj(), 100, 1))
        .appendCallback([&] { order.push_back("a"); })
        .append(moveLocalY(obj(), 7, 1))
        .appendCallback([&] { order.push_back("b"); })
        .onComplete([&] { order.push_back("complete"); });
    frames(1, 0.25f);
    // The rest of the timeline runs inside this call, with no frame between: the half-run move
    // ends, the one not yet begun is applied, and callbacks fire in order. The later frames show
    // that none fires twice.
    seq.kill(true);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "complete"}));
    EXPECT_EQ(x(), 100);
    EXPECT_EQ(y(), 7);
    frames(4, 0.25f);
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(TweenTest, KillFromItsOwnCallback) {
    for (bool complete : {false, true}) {
        // Each round needs a fresh World. This also removes the fixture's card, so the round makes
        // an object of its own.
        World::reset();
        GameObject& o = GameObject::create("o");
        std::vector<std::string> order;
        Sequence seq;
        seq.appendCallback([&] {
               order.push_back("first");
               // Kills the sequence while it is being stepped. With complete set, the remaining
               // items still run, but "first" must not fire again; otherwise nothing after it may
               // happen.
               seq.kill(complete);
           })
            .append(moveLocalX(o, 100, 1))
            .appendCallback([&] { order.push_back("last"); })
            .onComplete([&] { order.push_back("complete"); });
        World::get().frame(0.1f);
        World::get().frame(0.1f);
        const std::vector<std::string> expected = complete
                                                      ? std::vector<std::string>{"first", "last", "complete"}
                                                      : std::vector<std::string>{"first"};
        EXPECT_EQ(order, expected) << "complete=" << complete;
        EXPECT_EQ(o.transform().localPosition.x, complete ? 100 : 0);
        EXPECT_FALSE(seq.isActive());
    }
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
    bool done = false;
    Tween t = moveLocalX(obj(), 100, 1).onComplete([&] { done = true; });
    // Still in its delay when the target goes, so it covers a tween that has not started, beside
    // one that is running.
    Tween waiting = moveLocalY(obj(), 100, 1).setDelay(5).onComplete([&] { done = true; });
    frames(1, 0.25f);
    destroy(obj());
    frames(8, 0.25f); // the object goes at the end of the first of these
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(waiting.isActive());
    EXPECT_EQ(activeCount(), 0u);
}

TEST_F(TweenTest, SequenceEndsQuietlyWhenOneOfItsTargetsIsDestroyed) {
    GameObject& other = GameObject::create("other");
    std::vector<std::string> order;
    Sequence seq;
    seq.append(moveLocalX(obj(), 100, 0.5f))
        .appendCallback([&] {
            order.push_back("gone");
            // The target of the finished move goes in the middle of a step. The next move's target
            // is alive, yet the sequence must end here: `other` stays at 0 and no completion
            // fires.
            destroyImmediate(obj());
        })
        .append(moveLocalX(other, 100, 0.5f))
        .appendCallback([&] { order.push_back("after"); })
        .onComplete([&] { order.push_back("complete"); });
    frames(8, 0.25f);
    EXPECT_EQ(order, std::vector<std::string>{"gone"});
    EXPECT_EQ(other.transform().localPosition.x, 0);
    EXPECT_FALSE(seq.isActive());
}

TEST_F(TweenTest, SequenceEndsQuietlyWhenAFinishedTweensTargetGoesLater) {
    GameObject& other = GameObject::create("other");
    int calls = 0;
    Sequence seq;
    seq.append(moveLocalX(obj(), 100, 0.5f))
        .append(moveLocalX(other, 100, 1).setEase(Ease::Linear))
        .appendCallback([&] { ++calls; });
    frames(3, 0.25f); // obj's move is over; other's runs
    destroy(obj());   // gone at the end of the next frame, which still moves other
    frames(8, 0.25f);
    // The first move ends at 0.5 s, so `other` has run 0.25 s after three frames. The frame that
    // removes obj adds another 0.25 s, which leaves it at 50.
    EXPECT_NEAR(other.transform().localPosition.x, 50, 1e-3f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(seq.isActive());
}

// Ten intervals of 0.1 s add up to a little more than 1 s in floating point; the
// callback there must still fire after four frames of 0.25 s, not a frame late.
TEST_F(TweenTest, InstantsBuiltFromManyPiecesDoNotSlipAFrame) {
    bool fired = false;
    Sequence seq;
    for (int i = 0; i < 10; ++i)
        seq.appendInterval(0.1f);
    seq.appendCallback([&] { fired = true; });
    frames(4, 0.25f);
    EXPECT_TRUE(fired);
}

TEST_F(TweenTest, JoinedTweensRunTogether) {
    Sequence seq;
    // join() starts its tween together with the one appended before it, and the next append()
    // waits for both. The length is therefore 1 + 1 = 2, and the scale is untouched at 0.5 s.
    seq.append(moveLocalX(obj(), 100, 1).setEase(Ease::Linear))
        .join(moveLocalY(obj(), 50, 1).setEase(Ease::Linear))
        .append(scaleLocal(obj(), {2, 2, 2}, 1).setEase(Ease::Linear));
    EXPECT_FLOAT_EQ(seq.duration(), 2);
    frames(2, 0.25f);
    EXPECT_NEAR(x(), 50, 1e-3f);
    EXPECT_NEAR(y(), 25, 1e-3f);
    EXPECT_EQ(obj().transform().localScale.x, 1);
    frames(6, 0.25f);
    EXPECT_EQ(obj().transform().localScale, (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, TweenInASequenceNoLongerRunsOnItsOwn) {
    Tween t = moveLocalX(obj(), 100, 1);
    frames(1, 0.25f); // it ran alone for a frame
    Sequence seq;
    seq.appendInterval(1).append(t);
    t.kill(); // belongs to the sequence now: ignored
    // Only the sequence counts as active; the tween inside it is not counted on its own.
    EXPECT_EQ(activeCount(), 1u);
    const float before = x();
    // These frames cover the 1 s pause, in which x must hold the value from the tween's lone
    // frame. The next second then takes it to 100.
    frames(4, 0.25f);
    EXPECT_EQ(x(), before);
    EXPECT_TRUE(t.isActive());
    frames(4, 0.25f);
    EXPECT_EQ(x(), 100);
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, DelayedCallsTimeBaseAndCancel) {
    // Game time stands still, so only calls on real time, the default, can come due. Passing false
    // ties a call to game time, and it never fires here.
    Time::setTimeScale(0);
    int real = 0, game = 0, cancelled = 0;
    delayedCall(0.5f, [&] { ++real; });
    delayedCall(
        0.5f, [&] { ++game; }, false);
    delayedCall(0.5f, [&] { ++cancelled; }).kill();
    frames(1, 0.25f);
    EXPECT_EQ(real, 0);
    frames(1, 0.25f);
    EXPECT_EQ(real, 1);
    frames(4, 0.25f);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(TweenTest, IgnoreTimeScaleOnATweenAndASequence) {
    Time::setTimeScale(0.5f);
    moveLocalX(obj(), 100, 1).setEase(Ease::Linear).setIgnoreTimeScale(true);
    moveLocalY(obj(), 100, 1).setEase(Ease::Linear);
    bool seqDone = false;
    Sequence seq;
    seq.appendInterval(1).setIgnoreTimeScale(true).onComplete([&] { seqDone = true; });
    // Two frames are 0.5 s of real time but 0.25 s of game time, so x is at 50 and y at 25. The
    // sequence ends after 1 s of real time, when game time is only at 0.5 s.
    frames(2, 0.25f);
    EXPECT_NEAR(x(), 50, 1e-3f);
    EXPECT_NEAR(y(), 25, 1e-3f);
    frames(2, 0.25f);
    EXPECT_TRUE(seqDone);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstStep) {
    int done = 0;
    moveLocalX(obj(), 5, 0).onComplete([&] { ++done; });
    Sequence empty;
    // A sequence with nothing in it must still complete, in the first frame like the zero-length
    // move.
    empty.onComplete([&] { ++done; });
    frames(1, 0.016f);
    EXPECT_EQ(x(), 5);
    EXPECT_EQ(done, 2);
}

// A sequence made in update() moves in that same frame, by that frame's delta.
struct Starter : Component {
    // Not owned: the vector belongs to the test and must outlive the component's callbacks.
    std::vector<std::string>* log;
    Sequence seq;
    explicit Starter(std::vector<std::string>* l) : log(l) {}
    void update() override {
        // update() runs each frame; a length above 0 means the sequence is already built and must
        // not be extended again.
        if (seq.duration() > 0) return;
        seq.appendCallback([this] { log->push_back("at 0"); }).appendInterval(0.1f).appendCallback([this] {
            log->push_back("at 0.1");
        });
    }
};

TEST_F(TweenTest, SequenceMadeInUpdateStepsInTheSameFrame) {
    std::vector<std::string> log;
    obj().addComponent<Starter>(&log);
    frames(1, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"at 0", "at 0.1"}));
}

TEST_F(TweenTest, KillTweensOfStopsItsTweensAndTheSequencesUsingIt) {
    GameObject& other = GameObject::create("other");
    Tween mine = moveLocalX(obj(), 100, 1);
    Tween theirs = moveLocalX(other, 100, 1);
    Sequence seq;
    // The sequence is still in its pause and has not reached the rotation, yet it must stop,
    // because the object is a target anywhere in it.
    seq.appendInterval(0.5f).append(rotateLocal(obj(), {0, 0, 90}, 1));
    killTweensOf(obj());
    EXPECT_FALSE(mine.isActive());
    EXPECT_FALSE(seq.isActive());
    EXPECT_TRUE(theirs.isActive());
    frames(1, 0.25f);
    EXPECT_EQ(x(), 0);
    EXPECT_GT(other.transform().localPosition.x, 0);
}

TEST_F(TweenTest, HandlesOutliveTheWorld) {
    Tween t = moveLocalX(obj(), 100, 1);
    Sequence seq;
    seq.append(moveLocalY(obj(), 100, 1));
    World::reset();
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(seq.isActive());
    // Killing through a handle whose tween went with the World must do nothing, even when asked to
    // complete.
    t.kill(true);
    seq.kill(true);
    EXPECT_FALSE(Tween().isActive());
}

} // namespace
