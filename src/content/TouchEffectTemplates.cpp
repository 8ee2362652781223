// The five sparkle templates: stars that burst outward spinning, rings that spread
// from a popping dot, twinkles that pop one after another, bubbles that rise and
// burst, notes that float up swaying. Each is a few pictures under the child "fx",
// animated by the template's own animator; when the show is over the animator
// switches "fx" off (state tagged "end"), so the sparkle costs nothing more until
// the touch effect removes it. Sizes and distances are canvas units at scale 1.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/EffectTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/core/Assert.h"
#include "engine/ui/Image.h"

namespace content::effects {
namespace {

using engine::GameObject;
using Tracks = std::vector<Track>;

constexpr float kDeg = kPi / 180;

// Piece i of a sparkle: the object "p<i>" under "fx", which the tracks reach as at(i).
std::string at(int i) { return "fx/p" + std::to_string(i); }

// Piece i, a picture of the sparkle, invisible until its keys show it.
void piece(GameObject& fx, int i, const std::string& spriteName, float size) {
    GameObject& obj = GameObject::create(std::string("p").append(std::to_string(i)), &fx);
    auto& image = obj.addComponent<engine::ui::Image>();
    image.sprite = sprite(spriteName);
    obj.transform().size = {size, size};
    obj.transform().localScale = {0, 0, 1};
    // Without its sprite it would draw a white box; the rest of the sparkle still shows.
    if (!image.sprite) obj.setActive(false);
}

void both(Tracks& t, const std::string& path, Property x, Property y, const std::vector<Key>& k) {
    t.push_back(keys(path, x, k));
    t.push_back(keys(path, y, k));
}

void scaleKeys(Tracks& t, const std::string& path, const std::vector<Key>& k) {
    both(t, path, Property::ScaleX, Property::ScaleY, k);
}

// ---- the five shows; each makes its pieces and returns its length ----

float stars(GameObject& fx, Tracks& t) {
    constexpr float kT = 0.75f;
    for (int i = 0; i < 6; ++i) {
        const bool pink = i % 2 == 1;
        piece(fx, i, pink ? "Effect1_b" : "Effect1_a", pink ? 36.0f : 44.0f);
        const float a = (90 + 60 * i) * kDeg, r = pink ? 76.0f : 102.0f, spin = pink ? -220.0f : 220.0f;
        t.push_back(curve(at(i), Property::PositionX, 0, kT,
                          [=](float u) { return std::cos(a) * r * easeOutCubic(u); }));
        t.push_back(curve(at(i), Property::PositionY, 0, kT,
                          [=](float u) { return std::sin(a) * r * easeOutCubic(u); }));
        t.push_back(
            curve(at(i), Property::RotationZ, 0, kT, [=](float u) { return spin * easeOutCubic(u); }));
        scaleKeys(t, at(i), {{0, 0.3f}, {0.12f, 1.0f}, {kT * 0.55f, 0.9f}, {kT, 0.2f}});
        t.push_back(keys(at(i), Property::ColorA, {{kT * 0.45f, 1}, {kT, 0}}));
    }
    // A big star flashes in the middle as the others fly off.
    piece(fx, 6, "Effect1_a", 64);
    scaleKeys(t, at(6), {{0, 0}, {0.1f, 1.15f}, {0.32f, 0}});
    t.push_back(keys(at(6), Property::RotationZ, {{0, 0}, {0.32f, -45}}));
    return kT;
}

float circles(GameObject& fx, Tracks& t) {
    constexpr float kT = 0.7f;
    piece(fx, 0, "Effect2_b", 64);
    for (Property p : {Property::ScaleX, Property::ScaleY})
        t.push_back(curve(at(0), p, 0, 0.6f, [](float u) { return 0.3f + 1.6f * easeOutCubic(u); }));
    t.push_back(keys(at(0), Property::ColorA, {{0.25f, 0.95f}, {0.6f, 0}}));
    // A second ring follows a little later and stays smaller.
    piece(fx, 1, "Effect2_b", 64);
    for (Property p : {Property::ScaleX, Property::ScaleY})
        t.push_back(curve(at(1), p, 0.15f, kT, [](float u) { return 0.2f + 1.2f * easeOutCubic(u); }));
    t.push_back(keys(at(1), Property::ColorA, {{0.149f, 0}, {0.15f, 0.9f}, {0.45f, 0.9f}, {kT, 0}}));
    // The dot that pops at the finger, and four crumbs thrown off it.
    piece(fx, 2, "Effect2_a", 52);
    scaleKeys(t, at(2), {{0, 0}, {0.1f, 1.2f}, {0.2f, 0.9f}, {0.32f, 1}, {0.5f, 0}});
    for (int i = 0; i < 4; ++i) {
        const int k = 3 + i;
        piece(fx, k, "Effect2_a", 16);
        const float a = (45 + 90 * i) * kDeg;
        t.push_back(curve(at(k), Property::PositionX, 0.05f, 0.55f,
                          [=](float u) { return std::cos(a) * 72 * easeOutCubic(u); }));
        t.push_back(curve(at(k), Property::PositionY, 0.05f, 0.55f,
                          [=](float u) { return std::sin(a) * 72 * easeOutCubic(u); }));
        scaleKeys(t, at(k), {{0.05f, 0}, {0.12f, 1}, {0.55f, 0.4f}});
        t.push_back(keys(at(k), Property::ColorA, {{0.35f, 1}, {0.55f, 0}}));
    }
    return kT;
}

float twinkles(GameObject& fx, Tracks& t) {
    struct Twinkle {
        float x, y, size, delay;
        const char* sprite;
    };
    const Twinkle all[] = {
        {0, 0, 72, 0, "Effect3_a"},         {-56, 34, 42, 0.1f, "Effect3_b"},
        {48, 48, 34, 0.18f, "Effect3_a"},   {54, -28, 44, 0.26f, "Effect3_b"},
        {-40, -44, 30, 0.34f, "Effect3_a"},
    };
    float end = 0;
    for (int i = 0; i < 5; ++i) {
        const Twinkle& w = all[i];
        piece(fx, i, w.sprite, w.size);
        t.push_back(keys(at(i), Property::PositionX, {{0, w.x}}));
        t.push_back(keys(at(i), Property::PositionY, {{0, w.y}}));
        const float d = w.delay;
        scaleKeys(t, at(i),
                  {{d, 0}, {d + 0.12f, 1.25f}, {d + 0.22f, 0.85f}, {d + 0.32f, 1.0f}, {d + 0.46f, 0}});
        const float turn = i % 2 ? -50.0f : 50.0f;
        t.push_back(curve(
            at(i), Property::RotationZ, d, d + 0.46f, [=](float u) { return turn * u; }, 2));
        end = d + 0.46f;
    }
    return end;
}

float bubbles(GameObject& fx, Tracks& t) {
    struct Bubble {
        float drift, rise, sway, turns, size, pop;
        const char* sprite;
    };
    const Bubble all[] = {
        {-14, 150, 12, 1.5f, 60, 0.85f, "Effect4_a"}, {28, 112, 9, 2.0f, 42, 0.7f, "Effect4_b"},
        {-40, 86, 8, 2.4f, 32, 0.55f, "Effect4_a"},   {36, 70, 6, 3.0f, 16, 0.6f, "Effect4_c"},
        {-22, 52, 5, 3.0f, 14, 0.45f, "Effect4_c"},
    };
    float end = 0;
    for (int i = 0; i < 5; ++i) {
        const Bubble& b = all[i];
        piece(fx, i, b.sprite, b.size);
        t.push_back(curve(at(i), Property::PositionX, 0, b.pop, [=](float u) {
            return b.drift * easeOutCubic(u) + b.sway * std::sin(2 * kPi * b.turns * u);
        }));
        t.push_back(curve(at(i), Property::PositionY, 0, b.pop,
                          [=](float u) { return b.rise * (1 - (1 - u) * (1 - u)); }));
        // It grows as it rises, then bursts: a quick swell as it vanishes.
        scaleKeys(t, at(i), {{0, 0.3f}, {0.15f, 1}, {b.pop, 1.05f}, {b.pop + 0.08f, 1.6f}});
        t.push_back(keys(at(i), Property::ColorA, {{0, 0.95f}, {b.pop, 0.95f}, {b.pop + 0.08f, 0}}));
        end = std::max(end, b.pop + 0.08f);
    }
    return end;
}

float notes(GameObject& fx, Tracks& t) {
    struct Note {
        float drift, rise, size, delay;
        const char* sprite;
    };
    const Note all[] = {
        {-34, 130, 52, 0, "Effect5_a"},
        {6, 152, 58, 0.12f, "Effect5_b"},
        {40, 116, 46, 0.24f, "Effect5_a"},
    };
    constexpr float kFloat = 0.85f;
    for (int i = 0; i < 3; ++i) {
        const Note& n = all[i];
        const float d = n.delay, phase = i * 1.3f;
        piece(fx, i, n.sprite, n.size);
        t.push_back(curve(
            at(i), Property::PositionX, d, d + kFloat,
            [=](float u) { return n.drift * easeOutCubic(u) + 14 * std::sin(2 * kPi * 1.5f * u + phase); },
            16));
        t.push_back(curve(
            at(i), Property::PositionY, d, d + kFloat, [=](float u) { return n.rise * u; }, 2));
        // Rocking in step with the sway, like a note danced along.
        t.push_back(curve(
            at(i), Property::RotationZ, d, d + kFloat,
            [=](float u) { return -16 * std::cos(2 * kPi * 1.5f * u + phase); }, 16));
        scaleKeys(t, at(i), {{d, 0}, {d + 0.12f, 1.2f}, {d + 0.2f, 1}});
        t.push_back(keys(at(i), Property::ColorA, {{d + 0.55f, 1}, {d + kFloat, 0}}));
    }
    return all[2].delay + kFloat;
}

struct Style {
    const char* name;
    float (*show)(GameObject& fx, Tracks& t);
};
const Style kStyles[kSparkleStyles] = {
    {"efc_star", stars},    {"efc_maru", circles}, {"efc_star2", twinkles},
    {"efc_maru2", bubbles}, {"efc_onpu", notes},
};

std::shared_ptr<const engine::anim::AnimatorController> controller(const std::string& name, float seconds,
                                                                   Tracks tracks) {
    auto c = std::make_shared<engine::anim::AnimatorController>();
    c->name = name;
    c->states = {
        {"Play", "", clip(name, seconds, std::move(tracks))},
        {"Done", "end", clip(name + "_done", 0, {keys("fx", Property::Active, {{0, 0}})})},
    };
    c->transitions = {{0, 1, {}, true, 1}};
    return c;
}

} // namespace

GameObject& makeSparkleTemplate(GameObject& parent, int style) {
    ENGINE_ASSERT(style >= 0 && style < kSparkleStyles, "no sparkle style of that number");
    const Style& s = kStyles[style];
    GameObject& root = GameObject::create(s.name, &parent);
    root.setActive(false);
    GameObject& fx = GameObject::create("fx", &root);
    Tracks tracks;
    const float seconds = s.show(fx, tracks);
    root.addComponent<engine::anim::Animator>(controller(s.name, seconds, std::move(tracks)));
    return root;
}

} // namespace content::effects
