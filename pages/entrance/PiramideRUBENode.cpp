#include "pages/entrance/PiramideRUBENode.h"

#include <box2d/box2d.h>

namespace dunedig {

PiramideRUBENode* PiramideRUBENode::create() { return engine::createAutoreleased<PiramideRUBENode>(); }

bool PiramideRUBENode::init()
{
    if (!engine::PhysicsSceneNode::init()) return false;
    setContentSize({0.f, kScreenHeightUnits});
    return true;
}

bool PiramideRUBENode::loadForScreen(engine::Size2 screen)
{
    const float scale = screen.height / kScreenHeightUnits;
    if (!loadWorld({screen.width / 2.f, 0.f}, scale)) return false;
    if (floor_) return true;
    // Without a floor the bricks would fall out of the picture: no usable scene.
    unloadWorld();
    return false;
}

void PiramideRUBENode::afterLoadProcessing()
{
    getWorld()->SetGravity({0.f, kGravity});
    floor_ = getBodyByName(kFloorBody);
}

BloccoPietraObj* PiramideRUBENode::createBloccoPietra(const BloccoPietraObj::FrameSequence& sequence, float x, float y,
                                                      float w, float h, EnBoxType boxType)
{
    if (!getWorld()) return nullptr;
    const b2Vec2 start = screenToWorld({x, y});
    BloccoPietraObj* block = BloccoPietraObj::create(sequence, start.x, start.y, w, h, boxType, getWorld());
    if (!block) return nullptr;
    block->setRealPosition({x, y});
    block->setRubeWorldScale(getScale());
    addChild(block);
    return block;
}

void PiramideRUBENode::update(float dt)
{
    engine::PhysicsSceneNode::update(dt);
    for (engine::Node* child : getChildren()) {
        if (auto* block = dynamic_cast<BloccoPietraObj*>(child)) block->followBody(getPosition());
    }
}

}  // namespace dunedig
