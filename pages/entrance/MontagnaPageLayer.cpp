/*
 * Builds the mountain entrance page on top of FindEntrance, which runs the digging game itself.
 * The init method sets the look, starts the base, then lays out background, rocks, pebbles, wings
 * and a hole at a random spot. The background has to come first, because the rocks, wings and hole
 * take their scale from it.
 */
#include "pages/entrance/MontagnaPageLayer.h"

#include "engine/core/Random.h"
#include "framework/services/Analytics.h"
#include "framework/touch/VORLA_TouchObject.h"
#include "pages/entrance/BloccoPietraObj.h"

namespace dunedig {

namespace {

constexpr int kZRock = 1;
// Above all the rocks (1 to 3) and below the page controls (10).
constexpr int kZWings = 9;

/// Rocks (0-based) drawn over their neighbours, with their z-order and the touch priority they gain.
struct RaisedRock {
    int index;
    int zOrder;
    int priorityGain;
};
// Priority rises with z-order, so where rocks overlap, getBlocco gives the tap to the one drawn on
// top. Index 5 lies over 2 and 6, which lie over the rest.
constexpr RaisedRock kRaisedRocks[] = {{2, 2, 1}, {6, 2, 1}, {5, 3, 2}};

}  // namespace

MontagnaPageLayer* MontagnaPageLayer::create() { return engine::createAutoreleased<MontagnaPageLayer>(); }

bool MontagnaPageLayer::init()
{
    // Must precede the base init, which loads the block sheet named here.
    setEntranceLook(kAtlas, {0.4f, 0.2f, 0.f, 1.f});
    if (!FindEntrance::init()) return false;
    const engine::Size2 screen = getScreenSize();

    addBackground(kBackground);
    loadPositions(kPositionFile);
    placeRocks();
    // The first kSmallPebbles names fly on a crack, the rest on a break.
    addPebbles({kPebbles.begin(), kPebbles.begin() + kSmallPebbles}, {kPebbles.begin() + kSmallPebbles, kPebbles.end()});
    addWings();
    // The hole's middle: on a 1000 by 800 screen, x is 100 to 900 and y 200 to 680.
    const engine::Point2 hole{engine::Random::uniform(0.1f * screen.width, 0.9f * screen.width),
                              engine::Random::uniform(0.25f * screen.height, 0.85f * screen.height)};
    placeHole(kHolePicture, 0.5f * backgroundScaleY(), hole);
    Analytics::logScreen("FindEntrance - Montagna Page");
    return true;
}

std::vector<std::string> MontagnaPageLayer::pictures()
{
    std::vector<std::string> names = commonPictures();
    names.insert(names.end(), {kAtlas, kBackground, kHolePicture});
    names.insert(names.end(), kPebbles.begin(), kPebbles.end());
    names.insert(names.end(), kWings.begin(), kWings.end());
    return names;
}

void MontagnaPageLayer::placeRocks()
{
    const std::vector<engine::Point2>& points = positions();
    // Guards the indexing below; surplus points are ignored.
    const int placed = std::min(kRocks, static_cast<int>(points.size()));
    if (placed < kRocks) {
        reportDataProblem(kPositionFile, std::to_string(points.size()) + " block positions where " +
                                             std::to_string(kRocks) + " are needed; placing " +
                                             std::to_string(placed) + " rocks");
    }
    for (int i = 0; i < placed; ++i) {
        BloccoPietraObj* rock = BloccoPietraObj::create(BloccoPietraObj::sheetFrames("montagna_roccia", i + 1, kStages));
        // A rock that can't be made leaves its point unused, so the later rocks keep their own
        // places.
        if (!rock) continue;
        VORLA_TouchObject* sprite = rock->getSprite();
        sprite->setScale(kRockScale * backgroundScaleX(), kRockScale * backgroundScaleY());
        // Measured after scaling. With y up, a 100 by 60 rock at point (200, 500) is centred on
        // (250, 470).
        const engine::Size2 shown = sprite->getBoundingBox().size;
        // The file's point is the rock's top-left corner.
        rock->setPosition(points[i].x + shown.width / 2.f, points[i].y - shown.height / 2.f);
        int zOrder = kZRock;
        for (const RaisedRock& raised : kRaisedRocks) {
            if (raised.index != i) continue;
            zOrder = raised.zOrder;
            sprite->updatePriorityTouch(sprite->getPriorityTouch() + raised.priorityGain);
        }
        addChild(rock, zOrder);
        addBlock(rock);
    }
}

// Wings are plain sprites never passed to addBlock, so they neither take hits nor count as
// covering the hole.
void MontagnaPageLayer::addWings()
{
    const engine::Size2 screen = getScreenSize();
    struct Wing {
        const char* picture;
        engine::Point2 anchor;
        engine::Point2 position;
        bool byWidth;       // scaled like the background's width, else like its height
        float widthShift;   // moved by this many of its own widths
    };
    // The left wing stands a little off the edge.
    const Wing wings[] = {
        {kWings[0], {0.f, 0.f}, {0.f, 0.f}, true, 0.f},
        {kWings[1], {1.f, 1.f}, {screen.width, screen.height}, true, 0.f},
        {kWings[2], {1.f, 0.f}, {screen.width, 0.f}, false, 0.f},
        {kWings[3], {0.f, 0.f}, {0.f, 0.f}, false, -0.3f},
    };
    for (const Wing& wing : wings) {
        engine::Sprite* sprite = engine::Sprite::create(wing.picture);
        if (!sprite) continue;
        sprite->setScale(wing.byWidth ? backgroundScaleX() : backgroundScaleY());
        sprite->setAnchorPoint(wing.anchor);
        // The shift uses the scaled width: at -0.3, a wing 200 wide starts at x = -60.
        sprite->setPosition(wing.position.x + wing.widthShift * sprite->getBoundingBox().size.width, wing.position.y);
        addChild(sprite, kZWings);
    }
}

}  // namespace dunedig
