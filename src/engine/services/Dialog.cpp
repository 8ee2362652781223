/*
 * Carries one dialog at a time from show() to its answer: the backend reports through answered(),
 * which only stores the number, and pump() later hands it to the listener and then to the asker.
 */
#include "engine/services/Dialog.h"

#include <utility>

#include "engine/services/DialogBackends.h"
#include "engine/services/ServiceSlot.h"

namespace engine::services {
namespace {

using Slot = ServiceSlot<Dialog>;

Dialog::Listener& listener() {
    static Dialog::Listener l;
    return l;
}

} // namespace

Dialog::~Dialog() = default;

void Dialog::setListener(Listener l) { listener() = std::move(l); }

Dialog& Dialog::get() { return Slot::get(makeRecordingDialog); }

void Dialog::install(std::unique_ptr<Dialog> backend) { Slot::install(std::move(backend)); }

bool Dialog::show(DialogRequest request, Done done) {
    if (open_ || request.buttons.empty()) return false;
    Slot::pumpEachFrame();
    request_ = std::move(request);
    done_ = std::move(done);
    // Set before open(), because answered() ignores reports while this is false and a backend may
    // report from inside open().
    open_ = true;
    hasAnswer_ = false;
    if (listener().shown) listener().shown(request_);
    open(request_);
    return true;
}

void Dialog::answered(int answer) {
    if (!open_ || hasAnswer_) return;
    hasAnswer_ = true;
    answer_ = answer;
}

void Dialog::dismiss() {
    if (!open_) return;
    // Only the callback goes; open_ stays true until pump() handles an answer, so show() keeps
    // refusing.
    done_ = nullptr;
    if (!hasAnswer_) takeDown();
}

bool Dialog::answerFromScript(bool) { return false; }

void Dialog::pump() {
    poll();
    if (!open_ || !hasAnswer_) return;
    // Closed before the answer runs, so the answer may open the next dialog.
    open_ = false;
    hasAnswer_ = false;
    Done done = std::exchange(done_, nullptr);
    // Comes before done, which may call show() and so replace request_.
    if (listener().answered) listener().answered(request_, answer_);
    if (done) done(answer_);
}

} // namespace engine::services
