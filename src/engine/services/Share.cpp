/*
 * Keeps one sharing backend for the whole program and supplies the default, which passes each item
 * to a callback and never touches the platform.
 */
#include "engine/services/Share.h"

#include <utility>

#include "engine/services/ServiceSlot.h"

namespace engine::services {
namespace {

using Slot = ServiceSlot<Share>;

class RecordingShare final : public Share {
public:
    explicit RecordingShare(std::function<void(const ShareItem&)> record) : record_(std::move(record)) {}
    const char* backendName() const override { return "recording"; }
    void share(const ShareItem& item) override {
        // get() installs this backend with an empty function, and calling that would throw
        // std::bad_function_call; the item is dropped instead.
        if (record_) record_(item);
    }

private:
    std::function<void(const ShareItem&)> record_;
};

} // namespace

Share::~Share() = default;

Share& Share::get() {
    return Slot::get([] { return makeRecordingShare(nullptr); });
}

void Share::install(std::unique_ptr<Share> backend) { Slot::install(std::move(backend)); }

std::unique_ptr<Share> makeRecordingShare(std::function<void(const ShareItem&)> record) {
    return std::make_unique<RecordingShare>(std::move(record));
}

} // namespace engine::services
