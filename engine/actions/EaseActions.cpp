#include "engine/actions/EaseActions.h"

namespace engine {

namespace {

// Wraps a copy or reverse of the inner action, which may be null when it cannot be made.
template <class E, class... Args>
E* wrap(ActionInterval* inner, Args... args)
{
    return inner ? E::create(inner, args...) : nullptr;
}

}  // namespace

bool EaseAction::initWithAction(ActionInterval* inner)
{
    if (!inner) return false;
    inner_ = inner;
    return initWithDuration(inner->getDuration());
}

void EaseAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop()
{
    if (target_) inner_->stop();
    ActionInterval::stop();
}

void EaseAction::update(float t)
{
    if (target_) inner_->update(ease(t));
}

bool EaseRateAction::init(ActionInterval* inner, float rate)
{
    if (!(rate > 0.f)) return false;
    rate_ = rate;
    return initWithAction(inner);
}

bool EaseElasticAction::init(ActionInterval* inner, float period)
{
    if (!(period > 0.f)) return false;
    period_ = period;
    return initWithAction(inner);
}

EaseIn* EaseIn::create(ActionInterval* inner, float rate) { return createAutoreleased<EaseIn>(inner, rate); }
EaseIn* EaseIn::clone() const { return wrap<EaseIn>(inner_->clone(), rate_); }
EaseAction* EaseIn::reverse() const { return wrap<EaseOut>(inner_->reverse(), rate_); }

EaseOut* EaseOut::create(ActionInterval* inner, float rate) { return createAutoreleased<EaseOut>(inner, rate); }
EaseOut* EaseOut::clone() const { return wrap<EaseOut>(inner_->clone(), rate_); }
EaseAction* EaseOut::reverse() const { return wrap<EaseIn>(inner_->reverse(), rate_); }

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) { return createAutoreleased<EaseInOut>(inner, rate); }
EaseInOut* EaseInOut::clone() const { return wrap<EaseInOut>(inner_->clone(), rate_); }
EaseAction* EaseInOut::reverse() const { return wrap<EaseInOut>(inner_->reverse(), rate_); }

EaseSineIn* EaseSineIn::create(ActionInterval* inner) { return createAutoreleased<EaseSineIn>(inner); }
EaseSineIn* EaseSineIn::clone() const { return wrap<EaseSineIn>(inner_->clone()); }
EaseAction* EaseSineIn::reverse() const { return wrap<EaseSineOut>(inner_->reverse()); }

EaseSineOut* EaseSineOut::create(ActionInterval* inner) { return createAutoreleased<EaseSineOut>(inner); }
EaseSineOut* EaseSineOut::clone() const { return wrap<EaseSineOut>(inner_->clone()); }
EaseAction* EaseSineOut::reverse() const { return wrap<EaseSineIn>(inner_->reverse()); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* inner) { return createAutoreleased<EaseSineInOut>(inner); }
EaseSineInOut* EaseSineInOut::clone() const { return wrap<EaseSineInOut>(inner_->clone()); }
EaseAction* EaseSineInOut::reverse() const { return wrap<EaseSineInOut>(inner_->reverse()); }

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* inner) { return createAutoreleased<EaseExponentialIn>(inner); }
EaseExponentialIn* EaseExponentialIn::clone() const { return wrap<EaseExponentialIn>(inner_->clone()); }
EaseAction* EaseExponentialIn::reverse() const { return wrap<EaseExponentialOut>(inner_->reverse()); }

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* inner) { return createAutoreleased<EaseExponentialOut>(inner); }
EaseExponentialOut* EaseExponentialOut::clone() const { return wrap<EaseExponentialOut>(inner_->clone()); }
EaseAction* EaseExponentialOut::reverse() const { return wrap<EaseExponentialIn>(inner_->reverse()); }

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* inner) { return createAutoreleased<EaseExponentialInOut>(inner); }
EaseExponentialInOut* EaseExponentialInOut::clone() const { return wrap<EaseExponentialInOut>(inner_->clone()); }
EaseAction* EaseExponentialInOut::reverse() const { return wrap<EaseExponentialInOut>(inner_->reverse()); }

EaseElasticIn* EaseElasticIn::create(ActionInterval* inner, float period) { return createAutoreleased<EaseElasticIn>(inner, period); }
EaseElasticIn* EaseElasticIn::clone() const { return wrap<EaseElasticIn>(inner_->clone(), period_); }
EaseAction* EaseElasticIn::reverse() const { return wrap<EaseElasticOut>(inner_->reverse(), period_); }

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) { return createAutoreleased<EaseElasticOut>(inner, period); }
EaseElasticOut* EaseElasticOut::clone() const { return wrap<EaseElasticOut>(inner_->clone(), period_); }
EaseAction* EaseElasticOut::reverse() const { return wrap<EaseElasticIn>(inner_->reverse(), period_); }

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* inner, float period) { return createAutoreleased<EaseElasticInOut>(inner, period); }
EaseElasticInOut* EaseElasticInOut::clone() const { return wrap<EaseElasticInOut>(inner_->clone(), period_); }
EaseAction* EaseElasticInOut::reverse() const { return wrap<EaseElasticInOut>(inner_->reverse(), period_); }

EaseBounceIn* EaseBounceIn::create(ActionInterval* inner) { return createAutoreleased<EaseBounceIn>(inner); }
EaseBounceIn* EaseBounceIn::clone() const { return wrap<EaseBounceIn>(inner_->clone()); }
EaseAction* EaseBounceIn::reverse() const { return wrap<EaseBounceOut>(inner_->reverse()); }

EaseBounceOut* EaseBounceOut::create(ActionInterval* inner) { return createAutoreleased<EaseBounceOut>(inner); }
EaseBounceOut* EaseBounceOut::clone() const { return wrap<EaseBounceOut>(inner_->clone()); }
EaseAction* EaseBounceOut::reverse() const { return wrap<EaseBounceIn>(inner_->reverse()); }

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* inner) { return createAutoreleased<EaseBounceInOut>(inner); }
EaseBounceInOut* EaseBounceInOut::clone() const { return wrap<EaseBounceInOut>(inner_->clone()); }
EaseAction* EaseBounceInOut::reverse() const { return wrap<EaseBounceInOut>(inner_->reverse()); }

}  // namespace engine
