/*
 * Checks how a ServiceSlot owns its backend: it makes a default on first use, destroys it when
 * another is installed, and pumps the current one once a frame after being asked to. Probe writes
 * its life into a shared log, which the tests compare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/ServiceSlot.h"
#include "unit/engine/app/FrameStepping.h"
#include "unit/engine/app/ProcessFixture.h"

namespace engine::services {
namespace {

// A service that records which backend was made, pumped and destroyed.
struct Probe {
    // A pump adds the id and a destruction adds -id. The log is static so that it outlives the
    // probes.
    static inline std::vector<int> log;
    explicit Probe(int id) : id(id) {}
    ~Probe() { log.push_back(-id); }
    static Probe& get() {
        return ServiceSlot<Probe>::get([] { return std::make_unique<Probe>(1); });
    }
    void pump() { log.push_back(id); }
    int id;
};

class ServiceSlotTest : public FrameStepping<ProcessFixture> {
protected:
    void SetUp() override { Probe::log.clear(); }
    // Drops the backend, so the next test starts with a new default.
    void TearDown() override { ServiceSlot<Probe>::install(nullptr); }
};

TEST_F(ServiceSlotTest, TheDefaultIsMadeOnceAndAnInstalledBackendReplacesIt) {
    Probe& first = Probe::get();
    EXPECT_EQ(&Probe::get(), &first);
    EXPECT_EQ(first.id, 1);
    ServiceSlot<Probe>::install(std::make_unique<Probe>(2));
    EXPECT_EQ(Probe::get().id, 2);
    EXPECT_EQ(Probe::log, (std::vector<int>{-1})); // the default went with its replacement
}

TEST_F(ServiceSlotTest, TheCurrentBackendIsPumpedOnceAFrameOnlyAfterItIsAskedForHoweverOften) {
    Probe::get();
    frames(1);
    EXPECT_TRUE(Probe::log.empty());
    ServiceSlot<Probe>::pumpEachFrame();
    ServiceSlot<Probe>::pumpEachFrame();
    EXPECT_TRUE(Probe::log.empty()); // never inside the call
    frames(1);
    EXPECT_EQ(Probe::log, (std::vector<int>{1}));
    // The pump follows the slot, not the instance: probe 2 is pumped without another request.
    ServiceSlot<Probe>::install(std::make_unique<Probe>(2));
    frames(1);
    EXPECT_EQ(Probe::log, (std::vector<int>{1, -1, 2}));
}

} // namespace
} // namespace engine::services
