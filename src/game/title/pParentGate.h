#pragma once
// The parents' gate, in front of every way out of the toy: a four-digit number is
// written out in words ("four thousand seven hundred twelve", 四千七百十二) and must
// be tapped in on the keypad, then OK. A grown-up reads it at a glance; a child who
// cannot read yet only taps at random, and random taps do not get through:
// - every finger that lands counts, and the first key that is not the next digit (or
//   OK too soon, or a digit too many) fails the whole answer and closes the gate;
// - a tap beside the board closes it too, and one on the board between the keys
//   counts for nothing;
// - after a wrong answer the gate rests RETRY_SECONDS before it opens again, and
//   each opening asks a new number.
// On the right answer the gate grants the one permit a way out needs (libGate) and
// runs the action it was opened for. The title hands it the frame's touches while it
// is open; nothing else in the scene answers them then.
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class Text;
}

class pParentGate : public engine::Component {
public:
    static constexpr int DIGITS = 4;
    /// Seconds (real time) a wrong answer keeps the gate shut.
    static constexpr double RETRY_SECONDS = 3;

    // ---- scene references ----
    engine::Ref<engine::GameObject> obj_board;
    std::array<engine::Ref<engine::GameObject>, 10> btn_digit; // index = the digit
    engine::Ref<engine::GameObject> btn_ok;
    engine::Ref<engine::GameObject> btn_close;
    engine::Ref<engine::ui::Text> text_number;                    // the number in words
    std::array<engine::Ref<engine::ui::Text>, DIGITS> text_entry; // the digits tapped so far

    const char* typeName() const override { return "pParentGate"; }

    /// Shows the gate with a new number; `passed` runs once when a grown-up answers
    /// it. False (logged), doing nothing, while it is open or resting after a wrong
    /// answer.
    bool open(std::function<void()> passed);
    bool isOpen() const;
    /// The frame's touches while the gate is open, in finger order.
    void touchStep();
    /// Closes the gate without passing (the back key, the scene going).
    void close();
    /// The number asked for, for tests; 0 while closed.
    int number() const { return isOpen() ? number_ : 0; }

private:
    void tap(int touch);
    void digit(int d);
    void confirm();
    void fail();
    void pass();
    void hide();

    int number_ = 0;
    int entered_ = 0;
    std::function<void()> passed_;
    double failedAt_ = -1e9;
};
