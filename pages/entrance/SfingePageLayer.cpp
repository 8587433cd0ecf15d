#include "pages/entrance/SfingePageLayer.h"

namespace dunedig {

const BrickWallLayout& SfingePageLayer::layout()
{
    static const BrickWallLayout sphinx = [] {
        BrickWallLayout l;
        l.atlas = "Sfinge.plist";
        l.background = "sfinge_base.jpg";
        l.wings = "sfinge_quinte.png";
        l.regularPrefix = "sfinge_mattone";
        l.regularKinds = 4;
        l.brickHalfExtents = {0.1225f, 0.0936f};
        l.rows = {7, 6, 5, 4, 3};
        l.firstBrickX = -1.f;
        l.firstRowY = 0.1f;
        l.rowShift = 0.496f;
        l.measuringBrick = true;
        l.holePicture = "sfinge_buco.png";
        l.holeScale = 0.6f;
        l.holeRegions = {engine::Rect2{0.25f, 0.6f, 0.5f, 0.3f}, engine::Rect2{0.1f, 0.25f, 0.8f, 0.35f},
                         engine::Rect2{0.25f, 0.1f, 0.5f, 0.15f}};
        l.smallPebbles = {"sfinge_sassetti1.png", "sfinge_sassetti2.png", "sfinge_sassetti3.png"};
        l.bigPebbles = {"sfinge_sassetti4.png", "sfinge_sassetti5.png", "sfinge_sassetti6.png",
                        "sfinge_sassetti7.png", "sfinge_sassetti8.png", "sfinge_sassetti9.png"};
        l.screenName = "FindEntrance - Sfinge Page";
        return l;
    }();
    return sphinx;
}

SfingePageLayer* SfingePageLayer::create() { return engine::createAutoreleased<SfingePageLayer>(); }

bool SfingePageLayer::init() { return initWall(layout()); }

}  // namespace dunedig
