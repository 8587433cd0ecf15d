#include "engine/actions/Action.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<long> gLiveActions{0};
}  // namespace

Action::Action() { ++gLiveActions; }

Action::~Action() { --gLiveActions; }

long Action::liveCount() { return gLiveActions.load(); }

void Action::startWithTarget(Node* target)
{
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float seconds)
{
    duration_ = std::max(0.f, seconds);
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    elapsed_ = 0.f;
}

float ActionInterval::advanceElapsed(float dt)
{
    constexpr float kTolerance = 1e-6f;
    elapsed_ += dt;
    if (elapsed_ < duration_ && duration_ - elapsed_ <= kTolerance) elapsed_ = duration_;
    return elapsed_;
}

void ActionInterval::step(float dt)
{
    advanceElapsed(dt);
    float progress = duration_ > 0.f ? std::clamp(elapsed_ / duration_, 0.f, 1.f) : 1.f;
    if (duration_ <= 0.f) elapsed_ = std::max(elapsed_, 0.f);
    update(progress);
}

void ActionInstant::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt)
{
    done_ = true;
    update(1.f);
}

}  // namespace engine
