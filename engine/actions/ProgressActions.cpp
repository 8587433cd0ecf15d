#include "engine/actions/ProgressActions.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/ProgressTarget.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float seconds, float fromPercent, float toPercent)
{
    return createAutoreleased<ProgressFromTo>(seconds, fromPercent, toPercent);
}

bool ProgressFromTo::init(float seconds, float fromPercent, float toPercent)
{
    if (!std::isfinite(fromPercent) || !std::isfinite(toPercent)) return false;
    from_ = fromPercent;
    to_ = toPercent;
    return initWithDuration(seconds);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, from_, to_); }
ProgressFromTo* ProgressFromTo::reverse() const { return create(duration_, to_, from_); }

void ProgressFromTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    progress_ = dynamic_cast<ProgressTarget*>(target);
}

void ProgressFromTo::update(float t)
{
    if (target_ && progress_) progress_->setPercentage(std::lerp(from_, to_, t));
}

ProgressTo* ProgressTo::create(float seconds, float percent)
{
    ProgressTo* action = createAutoreleased<ProgressTo>(seconds, 0.f, percent);
    if (action) action->percent_ = percent;
    return action;
}

ProgressTo* ProgressTo::clone() const { return create(duration_, percent_); }

void ProgressTo::startWithTarget(Node* target)
{
    ProgressFromTo::startWithTarget(target);
    from_ = progress_ ? progress_->getPercentage() : 0.f;
    to_ = percent_;
}

}  // namespace engine
