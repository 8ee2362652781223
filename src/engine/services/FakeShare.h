#pragma once
// A share service for tests: it keeps every item shared, in order.
#include <vector>

#include "engine/services/Share.h"

namespace engine::services {

class FakeShare final : public Share {
public:
    const char* backendName() const override { return "fake"; }
    void share(const ShareItem& item) override { shared.push_back(item); }
    std::vector<ShareItem> shared;
};

} // namespace engine::services
