// The harness's dialog: nothing appears on screen. Each dialog stays open until
// the script answers it; the trace hears of it through the dialog listener.
#include "engine/services/DialogBackends.h"

namespace engine::services {
namespace {

class RecordingDialog final : public Dialog {
public:
    const char* backendName() const override { return "recording"; }

    bool answerFromScript(bool yes) override {
        const std::size_t button = yes ? 0 : 1;
        if (!isOpen() || button >= current().buttons.size()) return false;
        answered(int(button));
        return true;
    }

protected:
    void open(const DialogRequest&) override {}
    void takeDown() override { answered(kCancelled); }
};

} // namespace

std::unique_ptr<Dialog> makeRecordingDialog() { return std::make_unique<RecordingDialog>(); }

} // namespace engine::services
