#pragma once
// Plays a frame animation on a node that implements AnimationFrameTarget
// (on any other node it runs its time and changes nothing).
//
// Frame i shows from the moment its share of the loop begins; the last
// frame shows at the end. The node is told only when the frame changes.

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Animation.h"

namespace engine {

class AnimationFrameTarget;

class Animate : public ActionInterval {
public:
    /// Null when `animation` is null or has no frames. Lasts the animation's
    /// duration × its loops, as they are now.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animate* clone() const override;
    /// The frames in the opposite order.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    /// Puts the original frame back when the animation asks for it.
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    RefPtr<Animation> animation_;
    std::vector<RefPtr<Ref>> frames_;
    std::vector<float> starts_;  // where each frame begins, as a fraction of one loop
    unsigned loops_ = 1;
    bool restore_ = false;

    AnimationFrameTarget* frameTarget_ = nullptr;
    RefPtr<Ref> originalFrame_;
    long shown_ = -1;  // loop × frame count + frame index of the frame shown, -1 before the first
};

}  // namespace engine
