#pragma once
// A stone block of an entrance page: a rock, a stone or a brick that cracks one stage
// further every few taps and finally breaks away. The block node only holds the
// picture (`sprite`, a touch object that hit tests by its rectangle); on the pyramid and
// sphinx pages it also has a rigid body, which the picture follows every frame.
//
// Taps per stage: the first crack always takes one tap, every further stage and the
// break one or two (drawn at creation from engine::Random), so a block of n stages
// breaks after n to 2n - 1 taps.

#include <box2d/b2_math.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"
#include "framework/touch/VORLA_TouchObject.h"

class b2Body;
class b2World;

namespace dunedig {

/// Outline of a brick's body.
enum EnBoxType : int {
    /// A rectangle of the brick's half-extents.
    kBoxRectangle = 0,
    /// The rectangle with its upper-left corner cut away along the diagonal: the
    /// pyramid's left flank.
    kBoxSloped = 1,
};

class BloccoPietraObj : public VORLA_TouchObject {
public:
    using FrameSequence = std::vector<engine::RefPtr<engine::SpriteFrame>>;

    /// What one tap did to the block.
    enum class TapResult { Counted, Cracked, BrokeAway };

    /// The body's half-width on screen is the picture's half-width over this factor:
    /// the picture is drawn slightly larger than the body.
    static constexpr float kPictureOverBody = 2.05f;
    static constexpr float kDensity = 1.f;
    static constexpr float kFriction = 0.6f;
    static constexpr float kRestitution = 0.1f;
    /// Torque added while a body turns slower than kRestingSpin (either sign, drawn at creation).
    static constexpr float kSpinPush = 0.3f;
    static constexpr float kRestingSpin = 0.05f;

    /// A block without physics showing `sequence[0]`; autoreleased; null when `sequence`
    /// is empty or its first frame cannot be shown.
    static BloccoPietraObj* create(const FrameSequence& sequence);
    /// The frames prefix + kind + "_" + stage + ".png" of the sprite-frame cache for stages
    /// 1 to `stages`, in order; frames missing from the cache are left out.
    static FrameSequence sheetFrames(const std::string& prefix, int kind, int stages);
    /// A block whose dynamic body (owned by `world`) starts at `start` (world units) with
    /// half-extents `halfWidth` x `halfHeight` and the outline `boxType`; its picture is a
    /// child of the block at the body's place. Null, and no body made, when `sequence` is
    /// empty or `world` is null.
    static BloccoPietraObj* create(const FrameSequence& sequence, float startX, float startY, float halfWidth,
                                   float halfHeight, EnBoxType boxType, b2World* world);

    bool init(const FrameSequence& sequence);
    bool init(const FrameSequence& sequence, float startX, float startY, float halfWidth, float halfHeight,
              EnBoxType boxType, b2World* world);

    /// One tap: counts towards the current stage, or shows the next crack, or (after the
    /// last stage) hides the picture and disables the body. The caller takes a broken
    /// block out of its game.
    TapResult countTap();

    /// Pyramid and sphinx pages, once a frame after the world stepped: the picture follows
    /// the body, realPosition follows it on screen, and a body at rest gets its spin push.
    /// Does nothing for a block without a body or with its body disabled.
    void followBody(engine::Point2 nodePosition);

    /// The point on screen a hint or a hole check uses: realPosition with a body, else the
    /// block's position.
    engine::Point2 screenPoint() const { return corpo_ ? realPosition_ : getPosition(); }
    /// Index into `sequence` of the picture shown; equal to its size once broken.
    int getStageIndex() const { return stageIndex_; }
    int getStageCount() const { return static_cast<int>(sequence_.size()); }
    /// Taps so far on the current stage, counting the one being served.
    int getTapCount() const { return tapCount_; }
    bool isBroken() const { return stageIndex_ >= getStageCount(); }
    float getSpinPush() const { return spinPush_; }

    // --- virtual operations, in slot order --------------------------------------------
    /// The picture, a child of the block.
    virtual VORLA_TouchObject* getSprite() const { return sprite_; }
    virtual void setSprite(VORLA_TouchObject* sprite) { sprite_ = sprite; }
    /// The body, owned by the world; null without physics.
    virtual b2Body* getCorpo() const { return corpo_; }
    virtual void setCorpo(b2Body* body) { corpo_ = body; }
    /// Taps still required per stage, consumed from the back.
    virtual const std::vector<int>& getTocchi() const { return tocchi_; }
    virtual void setTocchi(std::vector<int> taps) { tocchi_ = std::move(taps); }
    /// The crack stages: entry 0 intact, the last the most broken.
    virtual const FrameSequence& getSequence() const { return sequence_; }
    virtual void setSequence(FrameSequence sequence) { sequence_ = std::move(sequence); }
    /// Half-extents of the body, world units.
    virtual engine::Size2 getSize() const { return size_; }
    /// Where the body started, world units.
    virtual engine::Point2 getRubePosition() const { return rubePosition_; }
    /// The body's place on screen (window points, y up), kept by followBody.
    virtual engine::Point2 getRealPosition() const { return realPosition_; }
    virtual void setRealPosition(engine::Point2 position) { realPosition_ = position; }
    /// Screen points per world unit of the scene node holding the block.
    virtual float getRubeWorldScale() const { return rubeWorldScale_; }
    virtual void setRubeWorldScale(float scale) { rubeWorldScale_ = scale; }
    virtual EnBoxType getBoxType() const { return boxType_; }

private:
    b2Body* makeBody(b2Vec2 start) const;

    b2World* world_ = nullptr;  // owned by the scene node
    VORLA_TouchObject* sprite_ = nullptr;  // a child
    b2Body* corpo_ = nullptr;  // owned by world_
    std::vector<int> tocchi_;
    FrameSequence sequence_;
    engine::Size2 size_;
    engine::Point2 rubePosition_;
    engine::Point2 realPosition_;
    float rubeWorldScale_ = 1.f;
    EnBoxType boxType_ = kBoxRectangle;
    int tapCount_ = 1;
    int stageIndex_ = 0;
    float spinPush_ = kSpinPush;
};

}  // namespace dunedig
