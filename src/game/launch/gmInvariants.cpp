/*
 * Collects the car's broken rule, the open panels and the scene flow, then tests them in a fixed
 * order: car, overdue scene change, panel count, live objects. The first failure returns at once,
 * so it hides those after it.
 */
#include "game/launch/gmInvariants.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/elevator/ManagerElevator.h"
#include "game/elevator/ManagerOption.h"
#include "game/frame/canvasField.h"

namespace gmInvariants {

std::string check() {
    // One walk over the loaded scenes finds the cars and the open panels.
    std::string carBroken;
    int openPanels = 0;
    const canvasField* flow = nullptr;
    engine::World::get().forEachComponent([&](engine::Component& c) {
        if (auto* field = dynamic_cast<canvasField*>(&c)) {
            flow = field;
        } else if (auto* option = dynamic_cast<ManagerOption*>(&c)) {
            openPanels += option->nowOptAct();
        } else if (auto* car = dynamic_cast<ManagerElevator*>(&c); car && carBroken.empty()) {
            // Once one car has reported a broken rule, later cars are not asked, so the first text
            // found is kept.
            if (car->isActiveAndEnabled()) carBroken = car->brokenRule();
        }
    });
    if (!carBroken.empty()) return carBroken;
    // A negative time means no change is pending; without this test, -1 would pass for a very
    // early request and trip the deadline during normal play.
    if (flow && flow->unservedSince() >= 0 &&
        engine::Time::time() - flow->unservedSince() > kSceneChangeDeadline) {
        const engine::Scene* scene = engine::World::get().activeScene();
        return "a scene change asked for is made within " + std::to_string(int(kSceneChangeDeadline)) +
               " s: waiting since " + std::to_string(int(flow->unservedSince())) + " s for " +
               canvasField::stateName(flow->askedState()) + ", the scene is still " +
               (scene ? scene->name() : std::string("none"));
    }
    if (openPanels > 1) return "at most one options panel is open: " + std::to_string(openPanels) + " are";
    // Exactly 3000 live objects still pass; 3001 are reported.
    if (const std::size_t live = engine::Object::liveCount(); live > kLiveCeiling)
        return "live objects stay at most " + std::to_string(kLiveCeiling) + ": " + std::to_string(live) +
               " are alive";
    return "";
}

} // namespace gmInvariants
