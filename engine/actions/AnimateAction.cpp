#include "engine/actions/AnimateAction.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/AnimationFrameTarget.h"
#include "engine/scene/Node.h"

namespace engine {

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation)
{
    if (!animation || animation->getFrames().empty()) return false;
    animation_ = animation;
    loops_ = animation->getLoops();
    restore_ = animation->getRestoreOriginalFrame();
    const float total = animation->getTotalDelayUnits();
    float units = 0.f;
    for (const Animation::Frame& frame : animation->getFrames()) {
        frames_.push_back(frame.frame);
        starts_.push_back(total > 0.f ? units / total : 0.f);
        units += frame.delayUnits;
    }
    return initWithDuration(animation->getDuration() * static_cast<float>(loops_));
}

Animate* Animate::clone() const { return create(animation_.get()); }

Animate* Animate::reverse() const { return create(animation_->reversed()); }

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    frameTarget_ = dynamic_cast<AnimationFrameTarget*>(target);
    originalFrame_ = (frameTarget_ && restore_) ? frameTarget_->getAnimationFrame() : nullptr;
    shown_ = -1;
}

void Animate::stop()
{
    if (target_ && frameTarget_ && restore_ && originalFrame_) frameTarget_->setAnimationFrame(originalFrame_.get());
    originalFrame_.reset();
    frameTarget_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t)
{
    if (!target_ || !frameTarget_) return;
    const long count = static_cast<long>(frames_.size());
    long loop = 0;
    long index = count - 1;
    if (t < 1.f) {
        float position = std::max(t, 0.f) * static_cast<float>(loops_);
        loop = static_cast<long>(position);
        float local = position - static_cast<float>(loop);
        // Last frame whose start is not after `local`.
        index = static_cast<long>(std::upper_bound(starts_.begin(), starts_.end(), local) - starts_.begin()) - 1;
        index = std::clamp(index, 0L, count - 1);
    } else {
        loop = static_cast<long>(loops_) - 1;
    }
    long shown = loop * count + index;
    if (shown == shown_) return;
    shown_ = shown;
    frameTarget_->setAnimationFrame(frames_[static_cast<std::size_t>(index)].get());
}

}  // namespace engine
