// Renders the car of the elevator scene in a state that only the elevator's
// controller could otherwise reach, by doing what the controller does: opening the
// doors through their partsDoor, lighting floor buttons and holding the open or
// close button through their animators ("b_On"), placing the background and the
// display at a floor. The scene itself is built exactly as the game builds it.
//
//   car-preview OUT.png [--set SLOT=VALUE]... [--scene NAME] [--floor F] [--arrow down|stop|up]
//               [--open] [--light F]... [--hold open|close] [--after SECONDS] [--screen WxH]
//
// F is a floor as the panel labels it (B2, B1, 1 … 7, R). The picture is taken
// SECONDS (default 1) after the doors were told to open. WxH is the screen in game
// pixels (default 1136x640; 853x640 is a 4:3 tablet's, 800x640 a 5:4 one's).
#include <cstdio>
#include <string>
#include <vector>

#include "PreviewKit.h"
#include "content/CarLabels.h"
#include "engine/core/World.h"
#include "game/elevator/partsBg.h"
#include "game/elevator/partsButton.h"
#include "game/elevator/partsDisplay.h"
#include "game/elevator/partsDoor.h"
#include "game/settings/paramDat.h"
#include "game/toolkit/libAnim.h"

namespace {

using engine::GameObject;
using preview::frames;
using preview::kDt;
using preview::usage;

struct Shot {
    std::string out;
    std::string scene = "SceneElevator";
    std::vector<preview::Slot> slots;
    int floor = -1;
    int arrow = paramValue::EV_MOVE::stop;
    bool open = false;
    std::vector<int> lights;
    std::string hold;
    float after = 1;
    int width = 1136, height = 640;
};

int floorOf(const std::string& label) {
    for (int f = 0; f < paramValue::FLOOR::max; ++f)
        if (label == content::car::kFloorLabels[f]) return f;
    usage("no floor " + label);
}

int arrowOf(const std::string& name) {
    const char* names[] = {"down", "stop", "up"};
    for (int m = 0; m < 3; ++m)
        if (name == names[m]) return m;
    usage("no direction " + name);
}

Shot parse(int argc, char** argv) {
    Shot shot;
    shot.out = preview::parseCommandLine("car-preview", argc, argv, [&shot](preview::Option& o) {
        const std::string& a = o.name();
        if (a == "--set") {
            shot.slots.push_back(o.slot());
        } else if (a == "--scene") {
            shot.scene = o.value();
        } else if (a == "--floor") {
            shot.floor = floorOf(o.value());
        } else if (a == "--arrow") {
            shot.arrow = arrowOf(o.value());
        } else if (a == "--open") {
            shot.open = true;
        } else if (a == "--light") {
            shot.lights.push_back(floorOf(o.value()));
        } else if (a == "--hold") {
            shot.hold = o.value();
        } else if (a == "--screen") {
            if (std::sscanf(o.value().c_str(), "%dx%d", &shot.width, &shot.height) != 2 || shot.width <= 0 ||
                shot.height <= 0)
                usage("--screen wants WxH");
        } else if (a == "--after") {
            shot.after = o.number();
        } else {
            return false;
        }
        return true;
    });
    return shot;
}

template <class T> T* active(const char* name) {
    GameObject* obj = engine::World::get().findByName(name);
    T* part = obj ? obj->getComponent<T>() : nullptr;
    if (!part) usage(std::string("the scene shows no ") + name);
    return part;
}

// Where the controller puts the background for a floor: the background at the
// floor's position, its far-view layers at theirs.
void placeBackground(int floor) {
    auto* bg = active<partsBg>("pBg");
    bg->transform().localPosition.y = paramDat::floorPosY(floor);
    if (!bg->bg1_flg) return;
    for (std::size_t i = 0; i < bg->frontSky.size(); ++i)
        if (bg->frontSky[i])
            bg->frontSky[i]->transform().localPosition.y = paramDat::BGA_frontSky_PosY(int(i), floor);
}

void pose(const Shot& shot) {
    if (shot.floor >= 0) {
        placeBackground(shot.floor);
        active<partsDisplay>("pDisplay")->picMove(shot.floor, shot.arrow);
    }
    for (int f : shot.lights) {
        const std::string name = partsButton::buttonName(f);
        GameObject* button = engine::World::get().findByName(name);
        if (!button) usage("the panel shows no button " + name);
        libAnim::setBool(*button, libAnim::BL_ON, true);
    }
    if (!shot.hold.empty()) {
        GameObject* area = engine::World::get().findByName(shot.hold);
        if (!area) usage("the panel has no " + shot.hold + " button");
        libAnim::setBool(*area, libAnim::BL_ON, true);
    }
    if (shot.open) {
        GameObject* door = engine::World::get().findByName("pDoor");
        if (!door) usage("the scene shows no doors");
        door->addComponent<partsDoor>().open(true);
    }
}

} // namespace

int main(int argc, char** argv) {
    const Shot shot = parse(argc, argv);
    preview::start(shot.width, shot.height);
    preview::setSlots(shot.slots);

    engine::World::get().loadScene(shot.scene);
    frames(2 * kDt);
    pose(shot);
    frames(shot.after);
    return preview::finish(shot.out);
}
