// The touch objects of the game that refuse touches on their transparent pixels answer from
// their picture's alpha mask what drawing them would: on a grid of points over each such
// object of the entrance pages (the hole, the bricks, stones and rocks), wherever the mask
// answers, it answers as the object's own rendering does, and it answers most of the points.
// (The puzzle's pieces draw their shadows as children, so they keep drawing to answer.)
#include <gtest/gtest.h>

#include <vector>

#include "framework/touch/VORLA_TouchObject.h"
#include "game/GameManager.h"
#include "pages/PageTable.h"
#include "tests/framework/layers/PageFixture.h"

namespace {

class AlphaHitTest : public PageFixture {
protected:
    AlphaHitTest() { pixels = true; }
    void SetUp() override
    {
        PageFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dunedig::installPageTable();
    }
};

void collect(engine::Node* node, std::vector<dunedig::VORLA_TouchObject*>& out)
{
    auto* object = dynamic_cast<dunedig::VORLA_TouchObject*>(node);
    if (object && object->getDiscardTouchOnAlphaChannel()) out.push_back(object);
    for (engine::Node* child : node->getChildren()) collect(child, out);
}

TEST_F(AlphaHitTest, TheMaskAgreesWithTheRenderingOnEveryObjectThatDiscardsTransparentTouches)
{
    constexpr int kObjectsPerPage = 6;
    constexpr int kGrid = 21;
    for (dunedig::SceneTypes type : {dunedig::SCENE_PIRAMIDE, dunedig::SCENE_SFINGE, dunedig::SCENE_TERRENO,
                                     dunedig::SCENE_MONTAGNA}) {
        SCOPED_TRACE(dunedig::SceneCatalogue::pageClassName(type));
        dunedig::GameManager::sharedInstance().setKey(1);
        game().run(dunedig::GameManager::getScene(type, false));
        game().frames(2);
        std::vector<dunedig::VORLA_TouchObject*> objects;
        collect(game().runningScene(), objects);
        ASSERT_FALSE(objects.empty());
        if (objects.size() > kObjectsPerPage) objects.resize(kObjectsPerPage);
        int points = 0, answered = 0;
        for (dunedig::VORLA_TouchObject* object : objects) {
            const engine::Size2 size = object->getContentSize();
            // A little beyond the content box too, where nothing is drawn.
            for (int j = 0; j < kGrid; ++j) {
                for (int i = 0; i < kGrid; ++i) {
                    const engine::Point2 p{size.width * (-0.05f + 1.1f * float(i) / (kGrid - 1)),
                                           size.height * (-0.05f + 1.1f * float(j) / (kGrid - 1))};
                    ++points;
                    const std::optional<bool> byMask = object->drawsNothingByMask(p);
                    if (!byMask) continue;
                    ++answered;
                    const engine::Pixel4 drawn = object->getColorForPoint(p);
                    const bool nothingDrawn = (drawn.r | drawn.g | drawn.b | drawn.a) == 0;
                    ASSERT_EQ(*byMask, nothingDrawn) << "at (" << p.x << ", " << p.y << ") of a " << size.width
                                                     << "x" << size.height << " object";
                }
            }
        }
        EXPECT_GT(answered, points * 3 / 4) << "the mask should answer all but the edges";
    }
}

}  // namespace
