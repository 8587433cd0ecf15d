/*
 * Keeps a block's crack stage and, on pages with physics, ties its picture to a Box2D body. The
 * longer init runs the shorter one first, then makes the body and fits the picture to it. From
 * then on countTap moves the block through its stages, while followBody copies the body's place
 * and angle to the picture after each world step. Once broken, the block has its picture hidden
 * and its body disabled, and followBody leaves it alone.
 */
#include "pages/entrance/BloccoPietraObj.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/scene/SpriteFrameCache.h"

namespace dunedig {

BloccoPietraObj* BloccoPietraObj::create(const FrameSequence& sequence)
{
    return engine::createAutoreleased<BloccoPietraObj>(sequence);
}

BloccoPietraObj* BloccoPietraObj::create(const FrameSequence& sequence, float startX, float startY, float halfWidth,
                                         float halfHeight, EnBoxType boxType, b2World* world)
{
    return engine::createAutoreleased<BloccoPietraObj>(sequence, startX, startY, halfWidth, halfHeight, boxType, world);
}

// The sheet has to be in the sprite-frame cache already. Each missing frame makes the block one
// stage shorter, and with none found the empty sequence makes create return null.
BloccoPietraObj::FrameSequence BloccoPietraObj::sheetFrames(const std::string& prefix, int kind, int stages)
{
    FrameSequence frames;
    const engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    for (int stage = 1; stage <= stages; ++stage) {
        const std::string name = prefix + std::to_string(kind) + "_" + std::to_string(stage) + ".png";
        if (engine::SpriteFrame* frame = cache.getSpriteFrameByName(name)) frames.emplace_back(frame);
    }
    return frames;
}

bool BloccoPietraObj::init(const FrameSequence& sequence)
{
    if (sequence.empty() || !sequence.front() || !Sprite::init()) return false;
    // The block is a plain holder: its picture takes the touches.
    setDisableDispatcher(true);
    sequence_ = sequence;
    tocchi_.clear();
    // One entry per stage, read from the back, so the 1 pushed last serves the first crack. For
    // four stages {2, 1, 2, 1} means 1, 2, 1 and 2 taps, and the block breaks on the sixth.
    for (std::size_t i = 1; i < sequence_.size(); ++i) tocchi_.push_back(1 + static_cast<int>(engine::Random::arc4randomUniform(2)));
    tocchi_.push_back(1);
    sprite_ = VORLA_TouchObject::createWithSpriteFrame(sequence_.front().get());
    if (!sprite_) return false;
    sprite_->setDiscardTouchOnAlphaChannel(true);
    sprite_->setNotPassThrough(false);
    sprite_->setPosition(0.f, 0.f);
    addChild(sprite_);
    return true;
}

bool BloccoPietraObj::init(const FrameSequence& sequence, float startX, float startY, float halfWidth,
                           float halfHeight, EnBoxType boxType, b2World* world)
{
    // The checks and the picture come before the body, so a refused block leaves nothing behind in
    // the world.
    if (!world || !(halfWidth > 0.f) || !(halfHeight > 0.f) || !init(sequence)) return false;
    world_ = world;
    size_ = {halfWidth, halfHeight};
    rubePosition_ = {startX, startY};
    boxType_ = boxType;
    corpo_ = makeBody({startX, startY});
    if (!corpo_) return false;
    const engine::Size2 picture = sprite_->getContentSize();
    if (picture.width > 0.f && picture.height > 0.f) {
        // The body is twice its half-extent wide and the picture 2.05 times. A half-width of 2
        // with a picture 100 wide gives a scale of 0.041, so 4.1 units drawn over a body of 4.
        sprite_->setScale(kPictureOverBody * halfWidth / picture.width, kPictureOverBody * halfHeight / picture.height);
    }
    sprite_->setPosition(rubePosition_);
    spinPush_ = engine::Random::arc4randomUniform(2) == 0 ? kSpinPush : -kSpinPush;
    return true;
}

b2Body* BloccoPietraObj::makeBody(b2Vec2 start) const
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = start;
    def.angle = 0.f;
    def.enabled = true;
    def.awake = true;
    // The body never falls asleep, so the spin push in followBody keeps reaching bricks that have
    // come to rest.
    def.allowSleep = false;
    def.gravityScale = 1.f;
    b2Body* body = world_->CreateBody(&def);
    if (!body) return nullptr;

    const float w = size_.width;
    const float h = size_.height;
    b2PolygonShape shape;
    if (boxType_ == kBoxSloped) {
        // Relative to the body's middle, y up. The upper-left corner sits just right of the
        // middle, so with w = 1 the left flank runs from x = -1 at the bottom to 0.05 at the top.
        const b2Vec2 corners[] = {{-w, -h}, {w, -h}, {w, h}, {0.05f * w, h}};
        shape.Set(corners, 4);
    } else {
        shape.SetAsBox(w, h);
    }
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = kDensity;
    fixture.friction = kFriction;
    fixture.restitution = kRestitution;
    fixture.filter.categoryBits = 1;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    // Box2D clones the shape, so the local one may go out of scope.
    body->CreateFixture(&fixture);
    return body;
}

// tapCount_ starts at 1 because it includes the tap being served. With 2 required, the first tap
// finds 1, raises it to 2 and only counts; the second finds them equal and moves to the next
// stage. An empty tap list makes each tap a new stage.
BloccoPietraObj::TapResult BloccoPietraObj::countTap()
{
    if (isBroken()) return TapResult::BrokeAway;
    if (!tocchi_.empty() && tapCount_ != tocchi_.back()) {
        ++tapCount_;
        return TapResult::Counted;
    }
    if (!tocchi_.empty()) tocchi_.pop_back();
    tapCount_ = 1;
    ++stageIndex_;
    if (stageIndex_ < getStageCount()) {
        if (sprite_) sprite_->setSpriteFrame(sequence_[stageIndex_].get());
        return TapResult::Cracked;
    }
    if (sprite_) sprite_->setVisible(false);
    // Disabling takes the body out of collisions but leaves it in the world, so bricks resting on
    // it can fall. Box2D does not allow this during a world step.
    if (corpo_) corpo_->SetEnabled(false);
    return TapResult::BrokeAway;
}

void BloccoPietraObj::followBody(engine::Point2 nodePosition)
{
    if (!corpo_ || !corpo_->IsEnabled()) return;
    const float spin = corpo_->GetAngularVelocity();
    // Bricks that come to rest keep a slight rocking tendency.
    if (corpo_->GetType() == b2_dynamicBody && corpo_->IsAwake() && spin > -kRestingSpin && spin < kRestingSpin) {
        // The false keeps the torque from waking a sleeping body.
        corpo_->ApplyTorque(spinPush_, false);
    }
    const b2Vec2& at = corpo_->GetPosition();
    if (sprite_) {
        // The picture stays in world units, since the node above it carries the scale; only
        // realPosition_ is converted to screen points.
        sprite_->setPosition(at.x, at.y);
        // Box2D measures radians counter-clockwise, while the sprite takes degrees clockwise,
        // hence the minus.
        sprite_->setRotation(-corpo_->GetAngle() * 180.f / std::numbers::pi_v<float>);
    }
    realPosition_ = engine::Point2{at.x * rubeWorldScale_, at.y * rubeWorldScale_} + nodePosition;
}

}  // namespace dunedig
