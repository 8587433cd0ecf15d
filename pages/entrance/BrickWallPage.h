#pragma once
// What the pyramid and sphinx pages share: a wall of bricks that are rigid bodies of
// the physics scene, resting on its floor, with the hole behind them in one of three
// regions of the screen. Each page gives its layout (BrickWallLayout); a hit brick's
// neighbours crack along (FindEntrance), and a brick broken away lets those above it fall.
//
// Without the scene file (or its floor) the page cannot be built: init fails, with one
// line on standard error, and the catalogue shows its "could not be opened" page.

#include <array>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "pages/entrance/BloccoPietraObj.h"
#include "pages/entrance/FindEntrance.h"

namespace dunedig {

class PiramideRUBENode;

struct BrickWallLayout {
    const char* atlas = "";
    const char* background = "";
    const char* wings = "";
    /// Frame names: prefix + kind (1..) + "_" + stage (1..4) + ".png".
    const char* regularPrefix = "";
    int regularKinds = 0;
    /// Empty when every row starts with a regular brick.
    const char* slopedPrefix = "";
    int slopedKinds = 0;
    int stages = 4;
    /// Half-extents of a brick on screen, as fractions of W and H.
    engine::Size2 brickHalfExtents;
    /// Bricks per row, bottom to top.
    std::vector<int> rows;
    /// Middle of the bottom row's first brick: x = firstBrickXFraction × W + firstBrickX brick
    /// widths (widths known beforehand only from a measuring brick), y = firstRowY × H.
    float firstBrickX = 0.f;
    float firstBrickXFraction = 0.f;
    float firstRowY = 0.1f;
    /// How far each row starts to the right of the one below, in brick widths.
    float rowShift = 0.5f;
    /// The bricks' size on screen comes from a brick made for it below the screen, kept
    /// out of the game; otherwise from the first brick of the wall.
    bool measuringBrick = false;
    const char* holePicture = "";
    /// Hole scale as a fraction of the background's height scale.
    float holeScale = 0.5f;
    /// One is chosen with equal chance, then a uniform point in it (fractions of W and H).
    std::array<engine::Rect2, 3> holeRegions;
    std::vector<std::string> smallPebbles;
    std::vector<std::string> bigPebbles;
    const char* screenName = "";

    /// Every picture a page of this layout shows, with those all entrance pages share.
    std::vector<std::string> pictures() const;
};

class BrickWallPage : public FindEntrance {
public:
    static constexpr int kZPhysics = 8;
    static constexpr int kZWings = 9;

    PiramideRUBENode* getPhysicsNode() const { return physics_; }
    /// Brick width and height on screen, measured from a brick.
    engine::Size2 getBrickSize() const { return brickSize_; }
    /// The sphinx's measuring brick (null on the pyramid); not in the game.
    BloccoPietraObj* getMeasuringBrick() const { return measuringBrick_; }
    /// The region the hole was placed in (0..2).
    int getHoleRegion() const { return holeRegion_; }

protected:
    /// Runs the whole initialisation for `layout`.
    bool initWall(const BrickWallLayout& layout);

private:
    void buildBricks(const BrickWallLayout& layout, engine::Size2 halfExtentsInUnits);
    void placeHoleInRegion(const BrickWallLayout& layout);

    PiramideRUBENode* physics_ = nullptr;  // a child
    BloccoPietraObj* measuringBrick_ = nullptr;  // a child of physics_
    engine::Size2 brickSize_;
    int holeRegion_ = -1;
};

}  // namespace dunedig
