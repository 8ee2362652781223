#pragma once
// A fresh process and a 960 x 640 screen for every test, plus builders for the small
// canvases the tests draw.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "unit/engine/app/ProcessFixture.h"

namespace engine::ui::test {

class UiTest : public ProcessFixture {
protected:
    void SetUp() override { Screen::setSize(960, 640); }

    static GameObject& canvas(int sortingOrder = 0) {
        GameObject& o = GameObject::create("Canvas");
        o.addComponent<Canvas>().sortingOrder = sortingOrder;
        auto& scaler = o.addComponent<CanvasScaler>();
        scaler.referenceResolution = {960, 640};
        scaler.apply(); // outside a scene build, awake ran before the field was set
        return o;
    }
    static Image& image(GameObject& parent, Color c, Vec2 pos = {}, Vec2 size = {100, 100}) {
        GameObject& o = GameObject::create("img", &parent);
        o.transform().localPosition = {pos.x, pos.y, 0};
        o.transform().size = size;
        Image& img = o.addComponent<Image>();
        img.color = c;
        return img;
    }
    static DrawList build() {
        DrawList list;
        buildDrawList(list);
        return list;
    }
};

/// Screen-space bounds of a command's vertices.
inline Rect bounds(const DrawCommand& c) {
    Vec2 mn = c.vertices.at(0).pos, mx = mn;
    for (auto& v : c.vertices) {
        mn = {std::min(mn.x, v.pos.x), std::min(mn.y, v.pos.y)};
        mx = {std::max(mx.x, v.pos.x), std::max(mx.y, v.pos.y)};
    }
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

/// Total area of a command's triangles, in square pixels.
inline float area(const DrawCommand& c) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < c.vertices.size(); i += 3) {
        const Vec2 a = c.vertices[i].pos, b = c.vertices[i + 1].pos, d = c.vertices[i + 2].pos;
        sum += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
}

inline const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

} // namespace engine::ui::test
