#include "engine/app/Dump.h"

#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cmath>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/app/DesignSpace.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

Json pair(float x, float y) { return Json::array({roundForTrace(x), roundForTrace(y)}); }

// A canvas group decides what its subtree shows, so its alpha wins over a graphic's.
void addAlpha(Json& entry, const GameObject& o) {
    if (auto* group = o.getComponent<ui::CanvasGroup>())
        entry["alpha"] = roundForTrace(group->alpha());
    else if (auto* graphic = o.getComponent<ui::Graphic>())
        entry["alpha"] = roundForTrace(graphic->color.a);
}

// Each key depends on its part being present and in use: an image without a sprite gives no
// "sprite", and "fill" appears only for the filled type.
void addParts(Json& entry, const GameObject& o) {
    if (auto* image = o.getComponent<ui::Image>()) {
        if (image->sprite) entry["sprite"] = image->sprite->name;
        if (image->type == ui::Image::Type::Filled) entry["fill"] = roundForTrace(image->fillAmount);
    }
    if (auto* text = o.getComponent<ui::Text>()) entry["text"] = text->text;
    if (auto* animator = o.getComponent<anim::Animator>(); animator && animator->controller()) {
        const anim::StateInfo state = animator->currentState();
        entry["anim"] = Json{{"state", state.name}, {"tag", state.tag}};
    }
}

// The path is the names joined by slashes, so a child "B" of root "A" is "A/B"; siblings sharing a
// name share a path. Inactive objects are listed too, with "active" false.
void dumpTree(Json& out, const GameObject& o, const std::string& parentPath) {
    const std::string path = parentPath.empty() ? o.name() : parentPath + "/" + o.name();
    const Transform& t = o.transform();
    const Vec2 world = design::fromWorld(design::worldCentre(o));
    Json entry{{"path", path},
               {"active", o.activeInHierarchy()},
               {"pos", pair(t.localPosition.x, t.localPosition.y)},
               {"world", pair(world.x, world.y)},
               {"scale", pair(t.localScale.x, t.localScale.y)}};
    addAlpha(entry, o);
    addParts(entry, o);
    out.push_back(std::move(entry));
    for (std::size_t i = 0; i < o.childCount(); ++i)
        dumpTree(out, o.child(i), path);
}

} // namespace

// Dividing by a power of ten gives the double nearest the decimal, which prints short.
double roundForTrace(double v, int decimals) {
    // With four decimals, 0.123456 becomes 1234.56, rounds to 1235 and returns as 0.1235.
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

long residentKb() {
#ifdef __GLIBC__
    // The display hands the heap's free pages back every 600 drawn frames; read at any
    // other moment, the memory would count the garbage of those frames too (the last
    // dump's own among it), and two quiet moments would differ by luck.
    malloc_trim(0);
#endif
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return -1;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

Json dumpObjects() {
    Json out = Json::array();
    World::get().forEachRoot([&](GameObject& root) {
        if (root.isAlive()) dumpTree(out, root, "");
    });
    return out;
}

} // namespace engine
