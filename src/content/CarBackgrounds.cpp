#include "content/CarBuild.h"
#include "content/CarPieces.h"
#include "engine/ui/Image.h"
#include "game/settings/paramDat.h"

namespace content::car {

using engine::GameObject;

namespace {

// Scenery pieces are 200 wide and pivot at their bottom centre; two side by side
// cover the opening and its margin. The sky is a gradient stretched to that width.
constexpr float kTile = 200;
constexpr float kSkyHeight = 720;
constexpr engine::Color kSoil{0x9C / 255.0f, 0x6B / 255.0f, 0x45 / 255.0f, 1};
constexpr engine::Color kNight{0.45f, 0.5f, 0.85f, 1};
// Lowest background-local y any floor shows (B2), with a margin.
constexpr float kDeepest = -2400;

void tiles(GameObject& parent, const std::string& spriteName, float bottom) {
    picture(parent, spriteName, spriteName, {-kTile / 2, bottom});
    picture(parent, spriteName, spriteName, {kTile / 2, bottom});
}

void sky(GameObject& parent, float bottom) {
    stretched(parent, "sky", "S3_BG_A_Sky", {-kTile, bottom, 2 * kTile, kSkyHeight});
}

void flat(GameObject& parent, const char* name, engine::Color color, float bottom, float top) {
    GameObject& obj = GameObject::create(name, &parent);
    obj.transform().size = {2 * kTile, top - bottom};
    obj.transform().localPosition = {0, (bottom + top) / 2, 0};
    obj.addComponent<engine::ui::Image>().color = color;
}

// The ground under the street: soil with stones, each copy in front of the one
// below so that only the top copy's grass shows, at the ground floor's street.
void underground(GameObject& bg) {
    flat(bg, "soil", kSoil, kDeepest, -160);
    for (int bottom = -2000; bottom <= -560; bottom += 360)
        tiles(bg, "S3_Building_Bottom", float(bottom));
}

// The first scenery: far-view layers that sink away floor by floor until only
// sky is left at the roof. Drawn from the sky forward, so nearer layers cover
// farther ones; listed in frontSky in their row order, the sky last.
void landscape(GameObject& bg, partsBg& parts) {
    underground(bg);
    constexpr int kLayers = 6, kSkyLayer = 5;
    const char* front[kLayers - 1] = {"S3_BG_A_Front1", "S3_BG_A_Front2", "S3_BG_A_Front3", "S3_BG_A_Front4",
                                      "S3_BG_A_Front5"};
    parts.bg1_flg = true;
    parts.frontSky.resize(kLayers);
    for (int i : {kSkyLayer, 0, 1, 2, 3, 4}) {
        const float y = paramDat::BGA_frontSky_PosY(i, paramValue::FLOOR::N1);
        GameObject& layer = holder(bg, "frontSky" + std::to_string(i), {0, y});
        if (i == kSkyLayer)
            sky(layer, 0);
        else
            tiles(layer, front[i], 0);
        parts.frontSky[i] = layer;
    }
}

// A building passing by: the street, a facade of fourteen storeys, the roof with
// its railing and flag, and sky above it.
void building(GameObject& bg) {
    underground(bg);
    sky(bg, 5300);
    for (int k = 0; k < 14; ++k)
        tiles(bg, "S3_Building_Middle", -160 + 400.0f * k);
    tiles(bg, "S3_Building_Top", 5440);
}

void tint(GameObject& obj, engine::Color key) {
    if (auto* image = obj.getComponent<engine::ui::Image>()) {
        image->color.r *= key.r;
        image->color.g *= key.g;
        image->color.b *= key.b;
    }
    for (std::size_t i = 0; i < obj.childCount(); ++i)
        tint(obj.child(i), key);
}

} // namespace

partsBg& buildBackground(GameObject& view, int design) {
    GameObject& bg = holder(view, "pBg", {0, paramDat::floorPosY(paramValue::FLOOR::N1)});
    auto& parts = bg.addComponent<partsBg>();
    if (design == 0) {
        landscape(bg, parts);
    } else if (design < paramValue::SCENERIES) {
        building(bg);
        if (design == 2) tint(bg, kNight);
    } else {
        // Behind the camera picture: a quiet backdrop over the whole travel.
        flat(bg, "backdrop", {0.16f, 0.18f, 0.24f, 1}, kDeepest, 6200);
    }
    return parts;
}

} // namespace content::car
