// The view through the doors' windows, as screenshots show it: with the doors closed,
// the scenery slides past behind the glass of every door design during a trip, each
// scenery looks different through it, and in the camera mode the camera's picture
// shows there.
#include <cstdio>

#include "Screenshot.h"
#include "ToyRun.h"
#include "content/CarLayout.h"

namespace {

using e2e::Area;
using e2e::Json;
using e2e::Screenshot;
using e2e::ToyRun;

constexpr int kDoorDesigns = 4, kSceneries = 3;
// On a screen of the reference size one design unit is one pixel.
const std::string kScreen = "--screen 960x640 ";
// Enough changed pixels to be a window's worth, not a stray edge.
constexpr long kSeen = 2000;

struct Shots {
    ToyRun run;
    std::map<std::string, Screenshot> at;
    /// The door opening on the screen: the closed doors fill it.
    Area doors() const {
        const Json view = run.activeObject("d", "Canvas/car/view");
        const float x = view["world"][0].get<float>(), y = view["world"][1].get<float>();
        const engine::Vec2 size = content::car::kOpeningSize;
        return {int(x - size.x / 2), int(y - size.y / 2), int(x + size.x / 2), int(y + size.y / 2)};
    }
    /// Whether the doors rested closed when the screenshot at `t` was taken.
    bool closedAt(const std::string& t) const {
        const Json door = run.activeObject(t, "Canvas/car/pDoor");
        return door.is_object() && door["anim"]["tag"] == "Wait_Close";
    }
    long changed(const std::string& a, const std::string& b) const {
        return e2e::differingPixels(at.at(a), at.at(b), doors());
    }
};

/// The elevator with `args`, screenshots at `times` (seconds, as written).
Shots shoot(const std::string& name, const std::vector<std::string>& script,
            const std::vector<std::string>& times, const std::string& args) {
    const auto dir = e2e::runFolder("." + name);
    std::string shots;
    for (const auto& t : times)
        shots += "--screenshot " + t + ":'" + (dir / (t + ".png")).string() + "' ";
    Shots s;
    std::vector<std::string> lines = script;
    lines.push_back("at 0.3 dump d");
    for (const auto& t : times)
        lines.push_back("at " + t + " dump " + t);
    s.run = e2e::runToy(dir, lines,
                        "--start-scene SceneElevator --lang en --seconds 5 --fixed-dt 0.0166667 " + kScreen +
                            args + " " + shots);
    for (const auto& t : times)
        s.at[t] = e2e::readScreenshot((dir / (t + ".png")).string());
    return s;
}

std::string design(int door, int scenery) {
    return "--set 102=" + std::to_string(door) + " --set 101=" + std::to_string(scenery);
}

TEST(DoorWindow, DuringATripTheSceneryBehindEveryDoorDesignSlidesAndEachSceneryShowsItsOwnPicture) {
    // The car starts at the ground floor with its doors closed; the trip to 4 leaves
    // at 1.2 s and is under way, at full speed, from 3.2 s on.
    for (int door = 0; door < kDoorDesigns; ++door) {
        std::vector<Shots> byScenery;
        for (int scenery = 0; scenery < kSceneries; ++scenery) {
            const std::string name = "door" + std::to_string(door) + "-scenery" + std::to_string(scenery);
            Shots s = shoot(name, {"at 0.5 tap @numN4"}, {"0.1", "0.4", "4.0", "4.5"}, design(door, scenery));
            ASSERT_EQ(s.run.exitCode, 0) << name;
            ASSERT_GT(s.at["4.5"].w, 0) << name << ": no screenshot";
            EXPECT_EQ(s.changed("0.1", "0.4"), 0)
                << name << ": the car stands still, nothing behind the doors moves";
            EXPECT_TRUE(s.closedAt("4.0") && s.closedAt("4.5")) << name;
            const long sliding = s.changed("4.0", "4.5");
            EXPECT_GT(sliding, kSeen) << name << ": the view behind the glass did not move";
            std::printf("door %d scenery %d: %ld pixels of the door area changed in 0.5 s\n", door, scenery,
                        sliding);
            byScenery.push_back(std::move(s));
        }
        for (int a = 0; a < kSceneries; ++a)
            for (int b = a + 1; b < kSceneries; ++b)
                EXPECT_GT(e2e::differingPixels(byScenery[a].at["4.0"], byScenery[b].at["4.0"],
                                               byScenery[a].doors()),
                          kSeen)
                    << "door " << door << ": sceneries " << a << " and " << b
                    << " look the same through the glass";
    }
}

TEST(DoorWindow, InTheCameraModeTheCamerasPictureShowsThroughTheClosedDoorsOfEveryDesign) {
    for (int door = 0; door < kDoorDesigns; ++door) {
        const std::string name = "camera-door" + std::to_string(door);
        // The synthetic camera's picture moves by itself; the car stays put.
        const Shots s = shoot(name, {}, {"2.0", "2.5"},
                              "--camera test --camera-mode on --set 102=" + std::to_string(door));
        ASSERT_EQ(s.run.exitCode, 0) << name;
        ASSERT_GT(s.at.at("2.5").w, 0) << name << ": no screenshot";
        EXPECT_TRUE(s.closedAt("2.0") && s.closedAt("2.5")) << name;
        EXPECT_GT(s.changed("2.0", "2.5"), kSeen) << name;
    }
}

} // namespace
