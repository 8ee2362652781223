// Rectangles drawn later hide one drawn before only where they cover all of it,
// together or alone.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/RectCover.h"

using engine::ui::coveredBy;

TEST(RectCoverTest, ARectangleIsHiddenOnlyWhenTheLaterOnesLeaveNoPixelOfIt) {
    const SDL_Rect r{10, 10, 100, 60};
    struct Case {
        const char* what;
        std::vector<SDL_Rect> over;
        bool covered;
    };
    // Walls round a hole and a view in the hole, as the car draws them.
    const std::vector<SDL_Rect> walls = {
        {0, 0, 40, 100}, {80, 0, 60, 100}, {40, 0, 40, 30}, {40, 50, 40, 50}};
    std::vector<SDL_Rect> walledIn = walls;
    walledIn.push_back({40, 30, 40, 20});
    std::vector<SDL_Rect> oneShort = walls;
    oneShort.push_back({40, 30, 40, 19});
    // Sixty-one columns, each one pixel apart: more pieces left than are kept.
    std::vector<SDL_Rect> comb;
    for (int x = 10; x < 120; x += 2)
        comb.push_back({x, 0, 1, 100});
    const Case cases[] = {
        {"nothing later", {}, false},
        {"one larger", {{0, 0, 200, 200}}, true},
        {"one the same", {r}, true},
        {"one a pixel short", {{10, 10, 100, 59}}, false},
        {"two halves", {{10, 10, 50, 60}, {60, 10, 50, 60}}, true},
        {"two overlapping", {{0, 0, 80, 80}, {50, 5, 70, 70}}, true},
        {"two leaving a column between them", {{10, 10, 50, 60}, {61, 10, 49, 60}}, false},
        {"walls and the view between them", walledIn, true},
        {"walls and a view a row short", oneShort, false},
        {"elsewhere", {{200, 0, 50, 50}, {0, 100, 300, 10}}, false},
        {"a comb that cuts it too fine", comb, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(coveredBy(r, c.over), c.covered) << c.what;
}
