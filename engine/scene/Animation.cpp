#include "engine/scene/Animation.h"

#include <algorithm>

namespace engine {

Animation* Animation::create() { return createAutoreleased<Animation>(); }

Animation* Animation::create(const std::vector<Ref*>& frames, float delayPerUnit, unsigned loops)
{
    return createAutoreleased<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<Ref*>& frames, float delayPerUnit, unsigned loops)
{
    for (Ref* frame : frames) addFrame(frame);
    setDelayPerUnit(delayPerUnit);
    setLoops(loops);
    return true;
}

void Animation::addFrame(Ref* frame, float delayUnits)
{
    if (!frame) return;
    frames_.push_back({RefPtr<Ref>(frame), delayUnits > 0.f ? delayUnits : 0.f});
}

void Animation::setDelayPerUnit(float seconds) { delayPerUnit_ = seconds > 0.f ? seconds : 0.f; }

float Animation::getTotalDelayUnits() const
{
    float total = 0.f;
    for (const Frame& frame : frames_) total += frame.delayUnits;
    return total;
}

Animation* Animation::clone() const
{
    Animation* copy = create();
    copy->frames_ = frames_;
    copy->delayPerUnit_ = delayPerUnit_;
    copy->loops_ = loops_;
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

Animation* Animation::reversed() const
{
    Animation* copy = clone();
    std::reverse(copy->frames_.begin(), copy->frames_.end());
    return copy;
}

}  // namespace engine
