#include "pages/entrance/TerrenoPageLayer.h"

#include "engine/core/Random.h"
#include "framework/services/Analytics.h"
#include "framework/touch/VORLA_TouchObject.h"
#include "pages/entrance/BloccoPietraObj.h"

namespace dunedig {

namespace {
constexpr int kZStone = 1;
}

TerrenoPageLayer* TerrenoPageLayer::create() { return engine::createAutoreleased<TerrenoPageLayer>(); }

bool TerrenoPageLayer::init()
{
    setEntranceLook(kAtlas, {0.5f, 0.5f, 0.5f, 1.f});
    if (!FindEntrance::init()) return false;
    const engine::Size2 screen = getScreenSize();

    addBackground(kBackground);
    loadPositions(kPositionFile);
    dealStones();
    const engine::Point2 hole{engine::Random::uniform(0.3f * screen.width, 0.7f * screen.width),
                              engine::Random::uniform(0.25f * screen.height, 0.75f * screen.height)};
    placeHole(kHolePicture, 0.8f * backgroundScaleY(), hole);
    Analytics::logScreen("FindEntrance - Terreno Page");
    return true;
}

std::vector<std::string> TerrenoPageLayer::pictures()
{
    std::vector<std::string> names = commonPictures();
    names.insert(names.end(), {kAtlas, kBackground, kHolePicture});
    return names;
}

void TerrenoPageLayer::dealStones()
{
    std::vector<engine::Point2> free = positions();
    const int dealt = std::min(kStones, static_cast<int>(free.size()));
    if (dealt < kStones) {
        reportDataProblem(kPositionFile, std::to_string(free.size()) + " block positions where " +
                                             std::to_string(kStones) + " are needed; placing " +
                                             std::to_string(dealt) + " stones");
    }
    std::vector<BloccoPietraObj*> stones;
    for (int i = 0; i < dealt; ++i) {
        const uint32_t pick = engine::Random::arc4randomUniform(static_cast<uint32_t>(free.size()));
        const engine::Point2 at = free[pick];
        free.erase(free.begin() + pick);
        BloccoPietraObj* stone = BloccoPietraObj::create(BloccoPietraObj::sheetFrames("terreno_sasso", i % kKinds + 1, kStages));
        if (!stone) continue;
        stone->setTag(i + 1);
        stone->setPosition(at);
        stone->getSprite()->setScale(backgroundScaleX(), backgroundScaleY());
        stones.push_back(stone);
    }
    // Every stone lower on the screen than another is drawn over it and takes its hits.
    for (BloccoPietraObj* stone : stones) {
        int raise = 0;
        for (const BloccoPietraObj* other : stones) {
            if (other != stone && stone->getPositionY() < other->getPositionY()) ++raise;
        }
        VORLA_TouchObject* sprite = stone->getSprite();
        sprite->setPriorityTouch(sprite->getPriorityTouch() + raise);
        addChild(stone, kZStone + raise);
        addBlock(stone);
    }
}

}  // namespace dunedig
