#pragma once

namespace engine {

class Ref;

/// What Animate drives: a node that shows one frame of a frame animation at
/// a time, such as a sprite. The node class inherits this next to Node and
/// decides what a frame is (a sprite frame, say) by casting the Ref it gets;
/// Animate finds the interface with dynamic_cast and leaves other nodes alone.
/// A sprite plugs in like this:
///
///     class Sprite : public Node, public AnimationFrameTarget {
///         void setAnimationFrame(Ref* frame) override
///         {
///             if (auto* f = dynamic_cast<SpriteFrame*>(frame)) setSpriteFrame(f);
///         }
///         Ref* getAnimationFrame() const override { return spriteFrame_.get(); }
///     };
///
/// and an animation cache fills Animation objects with SpriteFrame pointers.
class AnimationFrameTarget {
public:
    /// Shows `frame`, one of the objects held by the Animation (never null).
    /// A frame of a type the node does not know should be ignored.
    virtual void setAnimationFrame(Ref* frame) = 0;
    /// The frame shown now (may be null); Animate puts it back afterwards when
    /// the animation asks to restore the original frame.
    virtual Ref* getAnimationFrame() const = 0;

protected:
    ~AnimationFrameTarget() = default;
};

}  // namespace engine
