#include "pages/entrance/PiramidePageLayer.h"

namespace dunedig {

const BrickWallLayout& PiramidePageLayer::layout()
{
    static const BrickWallLayout pyramid = [] {
        BrickWallLayout l;
        l.atlas = "Piramide.plist";
        l.background = "piramide_bg_4_3.jpg";
        l.wings = "piramide_quinte_4_3.png";
        l.regularPrefix = "piramide_mattone_";
        l.regularKinds = 4;
        l.slopedPrefix = "piramide_mattone_obliquo_";
        l.slopedKinds = 3;
        l.brickHalfExtents = {0.075f, 0.1f};
        l.rows = {10, 9, 8, 7, 6};
        l.firstBrickXFraction = 0.005f;
        l.firstRowY = 0.1f;
        l.rowShift = 0.511f;
        l.holePicture = "piramide_buco.png";
        l.holeScale = 0.5f;
        l.holeRegions = {engine::Rect2{0.5f, 0.6f, 0.4f, 0.3f}, engine::Rect2{0.4f, 0.25f, 0.5f, 0.35f},
                         engine::Rect2{0.25f, 0.1f, 0.5f, 0.15f}};
        l.smallPebbles = {"piramide_sassetti8.png", "piramide_sassetti7.png", "piramide_sassetti6.png"};
        l.bigPebbles = {"piramide_sassetti5.png", "piramide_sassetti4.png", "piramide_sassetti3.png",
                        "piramide_sassetti2.png", "piramide_sassetti1.png", "piramide_sassetti9.png"};
        l.screenName = "FindEntrance - Piramide Page";
        return l;
    }();
    return pyramid;
}

PiramidePageLayer* PiramidePageLayer::create() { return engine::createAutoreleased<PiramidePageLayer>(); }

bool PiramidePageLayer::init() { return initWall(layout()); }

}  // namespace dunedig
