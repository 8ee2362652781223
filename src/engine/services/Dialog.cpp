#include "engine/services/Dialog.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/services/DialogBackends.h"

namespace engine::services {
namespace {

std::unique_ptr<Dialog>& backendInUse() {
    static std::unique_ptr<Dialog> d;
    return d;
}

// Runs the dialog's pump once a frame, in every world that shows a dialog.
struct DialogPump : WorldExtension {
    explicit DialogPump(World& world) {
        world.addSystem(
            Phase::Scheduled, [] { Dialog::get().pump(); }, World::kOrderServices);
    }
};

Dialog::Listener& listener() {
    static Dialog::Listener l;
    return l;
}

} // namespace

Dialog::~Dialog() = default;

void Dialog::setListener(Listener l) { listener() = std::move(l); }

Dialog& Dialog::get() {
    if (!backendInUse()) backendInUse() = makeRecordingDialog();
    return *backendInUse();
}

void Dialog::install(std::unique_ptr<Dialog> backend) { backendInUse() = std::move(backend); }

bool Dialog::show(DialogRequest request, Done done) {
    if (open_ || request.buttons.empty()) return false;
    World::get().extension<DialogPump>();
    request_ = std::move(request);
    done_ = std::move(done);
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

bool Dialog::answerFromScript(bool) { return false; }

void Dialog::pump() {
    poll();
    if (!open_ || !hasAnswer_) return;
    // Closed before the answer runs, so the answer may open the next dialog.
    open_ = false;
    hasAnswer_ = false;
    Done done = std::exchange(done_, nullptr);
    if (listener().answered) listener().answered(request_, answer_);
    if (done) done(answer_);
}

} // namespace engine::services
