/*
 * Builds small object trees and checks the JSON that describes them, first straight from the dump
 * function and then as lines a trace writes to a file. The dump walks the live objects of the
 * process, so the counts and paths hold only if nothing is left from an earlier test; the
 * fixture's reset sees to that. Positions in the dump depend on the screen size, which has to be
 * set before a test body runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/app/Dump.h"
#include "engine/app/Trace.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "unit/engine/app/ProcessFixture.h"

namespace engine {
namespace {

class DumpTest : public ProcessFixture {
protected:
    // The reset has already run in the base's constructor, so this size stands. Its middle, 480 by
    // 320, is where an object at the root is expected.
    void SetUp() override { Screen::setSize(960, 640); }
};

TEST_F(DumpTest, ListsEveryObjectInHierarchyOrderWithOnlyItsParts) {
    auto& root = GameObject::create("Canvas");
    auto& car = GameObject::create("car", &root);
    car.transform().localPosition = {100, -20, 0};
    car.transform().localScale = {2, 2, 1};
    car.addComponent<ui::CanvasGroup>().setAlpha(0.5f);
    auto& door = GameObject::create("door0", &car);
    door.transform().localPosition = {10, 0, 0};
    auto& image = door.addComponent<ui::Image>();
    image.color.a = 0.25f;
    image.type = ui::Image::Type::Filled;
    image.fillAmount = 0.3f;
    auto sprite = std::make_shared<ui::Sprite>();
    sprite->name = "S3_Elev_Door_A";
    image.sprite = sprite;
    auto& label = GameObject::create("label", &root);
    label.addComponent<ui::Text>().text = "3F";
    // Switched off before its child is made, so the lamp's inactive state has to come from its
    // parent.
    label.setActive(false);
    auto& lamp = GameObject::create("lamp", &label);
    auto ctrl = std::make_shared<anim::AnimatorController>();
    anim::State on;
    on.name = "On";
    on.tag = "Wait";
    ctrl->states = {on};
    lamp.addComponent<anim::Animator>(ctrl);
    GameObject::create("second root");

    const nlohmann::ordered_json objects = dumpObjects();
    ASSERT_EQ(objects.size(), 6u);
    std::vector<std::string> paths;
    for (auto& o : objects)
        paths.push_back(o["path"]);
    // Depth first: the door inside the car comes before the car's sibling, and the second root
    // comes last.
    EXPECT_EQ(paths, (std::vector<std::string>{"Canvas", "Canvas/car", "Canvas/car/door0", "Canvas/label",
                                               "Canvas/label/lamp", "second root"}));

    // Comparing the whole text fixes the order of the keys too, and shows that an object without
    // parts gets no alpha, sprite, text, fill or anim.
    EXPECT_EQ(objects[0].dump(),
              R"({"path":"Canvas","active":true,"pos":[0.0,0.0],"world":[480.0,320.0],"scale":[1.0,1.0]})");
    EXPECT_EQ(objects[1]["alpha"], 0.5);
    EXPECT_EQ(objects[1]["scale"], nlohmann::json::parse("[2.0,2.0]"));
    const auto& d = objects[2];
    EXPECT_EQ(d["pos"], nlohmann::json::parse("[10.0,0.0]"));
    // In full: 480 + 100 + 2*10 = 600 across and 320 + 20 = 340 down. Local y points up while the
    // dumped y grows downwards.
    EXPECT_EQ(d["world"], nlohmann::json::parse("[600.0,340.0]")); // 100 + 2*10 right, 20 down
    EXPECT_EQ(d["alpha"], 0.25);
    EXPECT_EQ(d["sprite"], "S3_Elev_Door_A");
    // The float 0.3f widened to double is about 0.3000000119, so equality holds only because the
    // dump shortens its numbers.
    EXPECT_EQ(d["fill"], 0.3);
    EXPECT_FALSE(d.contains("text"));
    EXPECT_EQ(objects[3]["active"], false);
    EXPECT_EQ(objects[3]["text"], "3F");
    EXPECT_FALSE(objects[3].contains("fill"));
    EXPECT_EQ(objects[4]["active"], false); // its own flag is on, its parent's is off
    EXPECT_TRUE(objects[4].contains("anim"));
}

TEST_F(DumpTest, TheTracedDumpCarriesTheLiveObjectCountResidentMemoryAndPendingDecodes) {
    const auto path = std::filesystem::temp_directory_path() / "dump_test_trace.jsonl";
    auto& root = GameObject::create("root");
    GameObject::create("leaf", &root).addComponent<ui::Image>();
    {
        // The trace is destroyed at the end of this block, before the file is read back.
        Trace trace;
        ASSERT_TRUE(trace.open(path.string()));
        trace.dump("one");
        GameObject::create("another");
        trace.dump("two");
    }
    std::ifstream in(path);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    std::filesystem::remove(path);
    const auto a = nlohmann::json::parse(first), b = nlohmann::json::parse(second);
    EXPECT_EQ(a["label"], "one");
    // Exactly one object was made between the two dumps, so the count must rise by one, whatever
    // else is alive.
    EXPECT_EQ(a["live"].get<std::size_t>() + 1, b["live"].get<std::size_t>());
    EXPECT_GE(a["live"].get<std::size_t>(), 3u);
    EXPECT_GT(a["rss_kb"].get<long>(), 1000) << "this process holds more than a megabyte";
    EXPECT_EQ(b["objects"].size(), 3u);
    EXPECT_EQ(a["decoding"], 0) << "nothing was queued for the background";
}

} // namespace
} // namespace engine
