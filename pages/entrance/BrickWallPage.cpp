/*
 * Builds a page whose wall is made of rigid bricks, from the numbers in a BrickWallLayout.
 * initWall sets the look, lets FindEntrance initialise, then adds background, wings, physics
 * scene, bricks, pebbles and hole in that order. Later steps depend on earlier ones: the
 * background's scale sizes wings, pebbles and hole, and the physics node's scale converts brick
 * sizes to world units. Tapping, hints and winning are left to FindEntrance.
 */
#include "pages/entrance/BrickWallPage.h"

#include <box2d/box2d.h>

#include "engine/core/Random.h"
#include "framework/services/Analytics.h"
#include "framework/touch/VORLA_TouchObject.h"
#include "pages/entrance/PiramideRUBENode.h"

namespace dunedig {

std::vector<std::string> BrickWallLayout::pictures() const
{
    // The atlas is listed with the pictures, so whoever uses this list also gets the brick sheet's
    // name.
    std::vector<std::string> names = FindEntrance::commonPictures();
    names.insert(names.end(), {atlas, background, wings, holePicture});
    names.insert(names.end(), smallPebbles.begin(), smallPebbles.end());
    names.insert(names.end(), bigPebbles.begin(), bigPebbles.end());
    return names;
}

bool BrickWallPage::initWall(const BrickWallLayout& layout)
{
    // Has to come before FindEntrance::init, which loads the frame sheet named here; without its
    // frames no brick could be made.
    setEntranceLook(layout.atlas, {0.4f, 0.2f, 0.f, 1.f});
    if (!FindEntrance::init()) return false;
    const engine::Size2 screen = getScreenSize();

    addBackground(layout.background);
    // The wings use the background's scale and hang from the lower left corner, so both pictures
    // line up. A missing picture only leaves the wings out.
    if (engine::Sprite* wings = engine::Sprite::create(layout.wings)) {
        wings->setScale(backgroundScaleX(), backgroundScaleY());
        wings->setAnchorPoint({0.f, 0.f});
        wings->setPosition(0.f, 0.f);
        addChild(wings, kZWings);
    }

    physics_ = PiramideRUBENode::create();
    if (!physics_ || !physics_->loadForScreen(screen)) {
        reportDataProblem(PiramideRUBENode::kSceneFile,
                          std::string("cannot be loaded or has no floor body \"") + PiramideRUBENode::kFloorBody +
                              "\"; the " + getPageClassName() + " cannot be opened");
        // The node was never added as a child, so the pointer is cleared rather than kept beyond
        // the node's life.
        physics_ = nullptr;
        return false;
    }
    addChild(physics_, kZPhysics);
    // The node's scale is screen points per world unit. At scale 50 on a screen 1000 wide, a
    // half-extent of 0.05 becomes 50 points, or 1 world unit.
    const float unitsPerPoint = 1.f / physics_->getScale();
    buildBricks(layout, {layout.brickHalfExtents.width * screen.width * unitsPerPoint,
                         layout.brickHalfExtents.height * screen.height * unitsPerPoint});

    addPebbles(layout.smallPebbles, layout.bigPebbles);
    placeHoleInRegion(layout);
    Analytics::logScreen(layout.screenName);
    return true;
}

// Lays the rows from the bottom up, left to right. Row positions are in screen points, while the
// half-extents are already in world units.
void BrickWallPage::buildBricks(const BrickWallLayout& layout, engine::Size2 halfExtents)
{
    using engine::Random;
    const engine::Size2 screen = getScreenSize();
    // Kinds are drawn uniformly.
    auto framesOfAKind = [&](const char* prefix, int kinds) {
        return BloccoPietraObj::sheetFrames(prefix, 1 + static_cast<int>(Random::arc4randomUniform(kinds)), layout.stages);
    };
    // The picture's box is in world units, so the block's scale turns it into points. Spacing
    // therefore follows the picture, which is slightly larger than the body.
    auto measure = [this](const BloccoPietraObj* brick) {
        const engine::Size2 box = brick->getSprite()->getBoundingBox().size;
        brickSize_ = box * brick->getRubeWorldScale();
    };

    // The measuring brick gives the width before the first real one is placed, which firstBrickX
    // needs. Disabled, hidden and never passed to addBlock, it can be neither tapped nor counted
    // as covering the hole.
    if (layout.measuringBrick) {
        measuringBrick_ = physics_->createBloccoPietra(BloccoPietraObj::sheetFrames(layout.regularPrefix, 1, layout.stages), 0.f,
                                                       -screen.height, halfExtents.width, halfExtents.height,
                                                       kBoxRectangle);
        if (measuringBrick_) {
            measuringBrick_->getCorpo()->SetEnabled(false);
            measuringBrick_->getSprite()->setVisible(false);
            measure(measuringBrick_);
        }
    }

    const bool sloped = layout.slopedKinds > 0;
    engine::Point2 rowStart{layout.firstBrickXFraction * screen.width, layout.firstRowY * screen.height};
    bool measured = layout.measuringBrick;
    if (measured) rowStart.x += layout.firstBrickX * brickSize_.width;
    for (int count : layout.rows) {
        engine::Point2 at = rowStart;
        for (int j = 0; j < count; ++j) {
            // Only the first brick of a row can be sloped, as the slope forms the wall's left
            // edge.
            const bool slopedBrick = sloped && j == 0;
            const auto sequence = slopedBrick ? framesOfAKind(layout.slopedPrefix, layout.slopedKinds)
                                              : framesOfAKind(layout.regularPrefix, layout.regularKinds);
            BloccoPietraObj* brick = physics_->createBloccoPietra(sequence, at.x, at.y, halfExtents.width,
                                                                  halfExtents.height,
                                                                  slopedBrick ? kBoxSloped : kBoxRectangle);
            if (brick) {
                addBlock(brick);
                // Without a measuring brick, the first brick made sets the spacing before the step
                // to the second.
                if (!measured) {
                    measure(brick);
                    measured = true;
                }
            }
            // The step is taken even when a brick could not be made, leaving a gap instead of
            // shifting the row.
            at.x += brickSize_.width;
        }
        // With bricks of 80 by 40 points and a rowShift of 0.5, the next row starts 40 points
        // further right and 40 higher.
        rowStart.x += layout.rowShift * brickSize_.width;
        rowStart.y += brickSize_.height;
    }
}

void BrickWallPage::placeHoleInRegion(const BrickWallLayout& layout)
{
    using engine::Random;
    const engine::Size2 screen = getScreenSize();
    // Kept as a member so that getHoleRegion can report the choice.
    holeRegion_ = static_cast<int>(Random::arc4randomUniform(static_cast<uint32_t>(layout.holeRegions.size())));
    const engine::Rect2& region = layout.holeRegions[holeRegion_];
    // The point is the hole's middle: a region from 0.2 to 0.4 across a screen 1000 wide puts it
    // between 200 and 400.
    const engine::Point2 at{
        Random::uniform(region.getMinX(), region.getMaxX()) * screen.width,
        Random::uniform(region.getMinY(), region.getMaxY()) * screen.height,
    };
    placeHole(layout.holePicture, layout.holeScale * backgroundScaleY(), at);
}

}  // namespace dunedig
