// Loading the logo's skeleton and atlas, and refusing broken ones.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/skeleton/SkeletonNode.h"
#include "tests/engine/skeleton/SkeletonFixture.h"

namespace {

using namespace engine;

TEST_F(SkeletonTest, RealLogoLoadsWithTheFilesAnimationAndExtent)
{
    SkeletonNode* logo = SkeletonNode::create("LogoSpine.json", "LogoSpine.atlas");
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->getTexture(), nullptr);

    nlohmann::json file = nlohmann::json::parse(FileUtils::getInstance().getStringFromFile("LogoSpine.json"));
    EXPECT_EQ(logo->getSkeletonData().bones.size(), file["bones"].size());
    EXPECT_EQ(logo->getSkeletonData().slots.size(), file["slots"].size());
    std::optional<float> duration = logo->getAnimationDuration("animation");
    ASSERT_TRUE(duration.has_value());
    EXPECT_FLOAT_EQ(*duration, file["animations"]["animation"]["duration"].get<float>());
    EXPECT_FALSE(logo->getAnimationDuration("no such animation").has_value());

    // The origin is the position; the drawn box surrounds it and stays within the declared extent.
    logo->setPosition(500.f, 300.f);
    Rect2 box = logo->getBoundingBox();
    EXPECT_TRUE(box.containsPoint({500.f, 300.f}));
    EXPECT_GT(box.size.width, 0.5f * file["skeleton"]["width"].get<float>());
    EXPECT_LE(box.size.width, file["skeleton"]["width"].get<float>());
    EXPECT_LE(box.size.height, file["skeleton"]["height"].get<float>());
    // Scaling the node scales that box about the origin.
    logo->setScale(0.5f);
    Rect2 half = logo->getBoundingBox();
    EXPECT_NEAR(half.size.width, box.size.width * 0.5f, 1e-3f);
    EXPECT_NEAR(half.getMinX() - 500.f, (box.getMinX() - 500.f) * 0.5f, 1e-3f);
    EXPECT_NEAR(half.getMinY() - 300.f, (box.getMinY() - 300.f) * 0.5f, 1e-3f);

    EXPECT_TRUE(logo->setAnimation(0, "animation", false));
    EXPECT_EQ(logo->getCurrentAnimationName(0), "animation");
    EXPECT_FLOAT_EQ(logo->getCurrentAnimationDuration(0), *duration);
    EXPECT_FALSE(logo->setAnimation(0, "Animation", false));
    EXPECT_EQ(logo->getCurrentAnimationName(0), "animation");
    EXPECT_FALSE(logo->setAnimation(-1, "animation", false));
    EXPECT_FALSE(logo->setAnimation(99, "animation", false));
}

TEST_F(SkeletonTest, BoxComesFromTheSetupPoseAndTheLoadScale)
{
    writePicture("Fixture.png");
    std::string atlas = writeFile("Fixture.atlas", kFixtureAtlas);
    std::string skeleton = writeFile("Fixture.json", kFixtureSkeleton);
    // The bar (8 x 4) turned upright on the arm at (10, 0): x 8..12, y -4..4. The dot (4 x 4)
    // on the hand, 5 up the turned arm and stretched 2 along it: x 8..12, y 1..9.
    for (float scale : {1.f, 2.f}) {
        SkeletonNode* node = SkeletonNode::create(skeleton, atlas, scale);
        ASSERT_NE(node, nullptr);
        node->setPosition(100.f, 50.f);
        Rect2 box = node->getBoundingBox();
        EXPECT_NEAR(box.getMinX(), 100.f + 8.f * scale, 1e-4f) << scale;
        EXPECT_NEAR(box.getMinY(), 50.f - 4.f * scale, 1e-4f) << scale;
        EXPECT_NEAR(box.size.width, 4.f * scale, 1e-4f) << scale;
        EXPECT_NEAR(box.size.height, 13.f * scale, 1e-4f) << scale;
    }
    for (float scale : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(SkeletonNode::create(skeleton, atlas, scale), nullptr) << scale;
    }
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST_F(SkeletonTest, BrokenFilesGiveNoNode)
{
    writePicture("Fixture.png");
    const std::string json = kFixtureSkeleton, atlas = kFixtureAtlas;
    static const char kGarbage[] = "\x89PNG\r\n\x1a\n\0\0garbage";
    struct Case {
        const char* what;
        std::optional<std::string> json, atlas;  // nullopt: the file does not exist
    };
    const Case cases[] = {
        {"the fixture itself loads", json, atlas},
        {"missing skeleton", std::nullopt, atlas},
        {"missing atlas", json, std::nullopt},
        {"empty skeleton", "", atlas},
        {"empty atlas", json, ""},
        {"truncated JSON", json.substr(0, json.size() / 2), atlas},
        {"garbage bytes", std::string(kGarbage, sizeof kGarbage - 1), atlas},
        {"top level not an object", "[1, 2, 3]", atlas},
        {"no bones", replaced(json, R"("bones": [)", R"("bones": [], "was": [)"), atlas},
        {"bone x not a number", replaced(json, R"("x": 10,)", R"("x": "ten",)"), atlas},
        {"bone x null", replaced(json, R"("x": 10,)", R"("x": null,)"), atlas},
        {"bone scale out of range", replaced(json, R"("scaleX": 2)", R"("scaleX": 1e30)"), atlas},
        {"unknown parent", replaced(json, R"("parent": "arm")", R"("parent": "leg")"), atlas},
        {"parent listed after its child",
         replaced(json, R"("parent": "root", "x": 10)", R"("parent": "hand", "x": 10)"), atlas},
        {"duplicate bone", replaced(json, R"("name": "hand", "parent")", R"("name": "arm", "parent")"), atlas},
        {"bone without a name", replaced(json, R"("name": "hand", )", ""), atlas},
        {"slot on an unknown bone", replaced(json, R"("bone": "hand")", R"("bone": "foot")"), atlas},
        {"slot region missing from the atlas", json, replaced(atlas, "dot 8 0 4 4", "spot 8 0 4 4")},
        {"negative duration", replaced(json, R"("duration": 0.25)", R"("duration": -0.25)"), atlas},
        {"animation without duration", replaced(json, R"("duration": 0.25)", R"("length": 0.25)"), atlas},
        {"key time not a number", replaced(json, R"("time": 0.5)", R"("time": "soon")"), atlas},
        {"negative key time", replaced(json, R"("time": 0.5, "x": 4)", R"("time": -0.5, "x": 4)"), atlas},
        {"keys unsorted", replaced(json, R"({"time": 0, "angle": 0}, {"time": 1, "angle": -90})",
                                   R"({"time": 1, "angle": 0}, {"time": 0, "angle": -90})"), atlas},
        {"timeline not a list", replaced(json, R"("rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": -90}])",
                                         R"("rotate": {"time": 0})"), atlas},
        {"animated bone unknown", replaced(json, R"("arm": {"rotate")", R"("leg": {"rotate")"), atlas},
        {"atlas missing its picture", json, replaced(atlas, "Fixture.png", "Missing.png")},
        {"atlas picture outside the assets", json, replaced(atlas, "Fixture.png", "../Fixture.png")},
        {"atlas without size", json, replaced(atlas, "size 32 32\n", "")},
        {"atlas size not a number", json, replaced(atlas, "size 32 32", "size 32 big")},
        {"region outside the picture", json, replaced(atlas, "dot 8 0 4 4", "dot 30 0 4 4")},
        {"region with a bad number", json, replaced(atlas, "dot 8 0 4 4", "dot 8 0 4 4x")},
        {"region with a missing number", json, replaced(atlas, "dot 8 0 4 4", "dot 8 0 4")},
        {"duplicate region", json, replaced(atlas, "dot 8 0 4 4", "bar 8 0 4 4")},
    };
    int index = 0;
    for (const Case& c : cases) {
        std::string name = "case" + std::to_string(index++);
        std::string jsonPath = (game().dataDir() / (name + ".json")).string();
        std::string atlasPath = (game().dataDir() / (name + ".atlas")).string();
        if (c.json) writeFile(name + ".json", *c.json);
        if (c.atlas) writeFile(name + ".atlas", *c.atlas);
        SkeletonNode* node = SkeletonNode::create(jsonPath, atlasPath);
        if (index == 1) {
            EXPECT_NE(node, nullptr) << c.what;
        } else {
            EXPECT_EQ(node, nullptr) << c.what;
        }
    }
}

}  // namespace
