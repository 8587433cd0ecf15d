#pragma once
// The physics scene of the pyramid and sphinx pages: the world of "Piramide.json",
// whose floor body "bodyPavimento" the bricks rest on, stepped at a fixed 1/60 s. The
// node stands at the bottom middle of the screen scaled so that the screen is 6 world
// units high; the bricks are its children and follow their bodies after every frame's
// steps. Touches on the node do nothing (bodies cannot be dragged).

#include <string>

#include "engine/physics/PhysicsSceneNode.h"
#include "pages/entrance/BloccoPietraObj.h"

namespace dunedig {

class PiramideRUBENode : public engine::PhysicsSceneNode {
public:
    static constexpr const char* kSceneFile = "Piramide.json";
    static constexpr const char* kFloorBody = "bodyPavimento";
    /// The screen's height in world units.
    static constexpr float kScreenHeightUnits = 6.f;
    static constexpr float kGravity = -10.f;

    /// A node without a world; autoreleased.
    static PiramideRUBENode* create();
    bool init() override;

    std::string getFilename() const override { return kSceneFile; }
    /// The world never zooms.
    bool allowPinchZoom() const { return false; }

    /// Loads the scene for a screen `screen` large: the node at (W/2, 0), H/6 points per
    /// unit. False when the file cannot be loaded or has no floor body; the node is then
    /// left without a world.
    bool loadForScreen(engine::Size2 screen);

    /// A brick at screen point (x, y) (window points, y up) with half-extents w x h in
    /// world units, added to the node; realPosition and rubeWorldScale set. Null without a
    /// world or frames.
    BloccoPietraObj* createBloccoPietra(const BloccoPietraObj::FrameSequence& sequence, float x, float y, float w,
                                        float h, EnBoxType boxType);

    /// The floor the bricks rest on; null without a world.
    b2Body* getFloor() const { return floor_; }

    /// The world's steps, then every brick follows its body.
    void update(float dt) override;

protected:
    void afterLoadProcessing() override;

private:
    b2Body* floor_ = nullptr;  // owned by the world
};

}  // namespace dunedig
