#pragma once
// Wrappers that play an interval action along an ease curve (see Easing.h
// for the formulas). The wrapper lasts as long as the action it wraps and
// ends exactly where the action would, since every curve maps 1 to 1.
//
// reverse() plays the reversed action along the mirrored curve, so an
// eased move reversed retraces the same path at the same speeds:
// In ↔ Out, and InOut stays InOut.

#include "engine/actions/Action.h"
#include "engine/actions/Easing.h"
#include "engine/base/RefPtr.h"

namespace engine {

class EaseAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }
    /// The eased progress for progress t.
    virtual float ease(float t) const = 0;

protected:
    /// False when `inner` is null.
    bool initWithAction(ActionInterval* inner);
    RefPtr<ActionInterval> inner_;
};

/// Base of the eases with a rate (the power of the curve; must be > 0).
class EaseRateAction : public EaseAction {
public:
    bool init(ActionInterval* inner, float rate);
    float getRate() const { return rate_; }

protected:
    float rate_ = 2.f;
};

class EaseIn : public EaseRateAction {
public:
    /// Null when `inner` is null or rate ≤ 0.
    static EaseIn* create(ActionInterval* inner, float rate);
    EaseIn* clone() const override;
    EaseAction* reverse() const override;
    float ease(float t) const override { return easing::rateIn(t, rate_); }
};

class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* inner, float rate);
    EaseOut* clone() const override;
    EaseAction* reverse() const override;
    float ease(float t) const override { return easing::rateOut(t, rate_); }
};

class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* inner, float rate);
    EaseInOut* clone() const override;
    EaseAction* reverse() const override;
    float ease(float t) const override { return easing::rateInOut(t, rate_); }
};

/// Base of the eases without a parameter.
class EasePlainAction : public EaseAction {
public:
    bool init(ActionInterval* inner) { return initWithAction(inner); }
};

class EaseSineIn : public EasePlainAction {
public:
    /// Null when `inner` is null (true of every ease below).
    static EaseSineIn* create(ActionInterval* inner);
    EaseSineIn* clone() const override;
    EaseAction* reverse() const override;
    float ease(float t) const override { return easing::sineIn(t); }
};

class EaseSineOut : public EasePlainAction {
public:
    static EaseSineOut* create(ActionInterval* inner);
    EaseSineOut* clone() const override;
    EaseAction* reverse() const override;
    float ease(float t) const override { return easing::sineOut(t); }
};

class EaseSineInOut : public EasePlainAction {
public:
    static EaseSineInOut* create(ActionInterval* inner);
    EaseSineInOut* clone() const override;
    EaseAction* reverse() const override;
    float ease(float t) const override { return easing::sineInOut(t); }
};

class EaseExponentialIn : public EasePlainAction {
public:
    static EaseExponentialIn* create(ActionInterval* inner);
    EaseExponentialIn* clone() const override;
    EaseAction* reverse() const override;
    float ease(float t) const override { return easing::exponentialIn(t); }
};

class EaseExponentialOut : public EasePlainAction {
public:
    static EaseExponentialOut* create(ActionInterval* inner);
    EaseExponentialOut* clone() const override;
    EaseAction* reverse() const override;
    float ease(float t) const override { return easing::exponentialOut(t); }
};

class EaseExponentialInOut : public EasePlainAction {
public:
    static EaseExponentialInOut* create(ActionInterval* inner);
    EaseExponentialInOut* clone() const override;
    EaseAction* reverse() const override;
    float ease(float t) const override { return easing::exponentialInOut(t); }
};

/// Base of the elastic eases; the period is in units of progress (must be > 0).
class EaseElasticAction : public EaseAction {
public:
    bool init(ActionInterval* inner, float period);
    float getPeriod() const { return period_; }

protected:
    float period_ = easing::kDefaultElasticPeriod;
};

class EaseElasticIn : public EaseElasticAction {
public:
    /// Null when `inner` is null or period ≤ 0.
    static EaseElasticIn* create(ActionInterval* inner, float period = easing::kDefaultElasticPeriod);
    EaseElasticIn* clone() const override;
    EaseAction* reverse() const override;
    float ease(float t) const override { return easing::elasticIn(t, period_); }
};

class EaseElasticOut : public EaseElasticAction {
public:
    static EaseElasticOut* create(ActionInterval* inner, float period = easing::kDefaultElasticPeriod);
    EaseElasticOut* clone() const override;
    EaseAction* reverse() const override;
    float ease(float t) const override { return easing::elasticOut(t, period_); }
};

class EaseElasticInOut : public EaseElasticAction {
public:
    static EaseElasticInOut* create(ActionInterval* inner, float period = easing::kDefaultElasticPeriod);
    EaseElasticInOut* clone() const override;
    EaseAction* reverse() const override;
    float ease(float t) const override { return easing::elasticInOut(t, period_); }
};

class EaseBounceIn : public EasePlainAction {
public:
    static EaseBounceIn* create(ActionInterval* inner);
    EaseBounceIn* clone() const override;
    EaseAction* reverse() const override;
    float ease(float t) const override { return easing::bounceIn(t); }
};

class EaseBounceOut : public EasePlainAction {
public:
    static EaseBounceOut* create(ActionInterval* inner);
    EaseBounceOut* clone() const override;
    EaseAction* reverse() const override;
    float ease(float t) const override { return easing::bounceOut(t); }
};

class EaseBounceInOut : public EasePlainAction {
public:
    static EaseBounceInOut* create(ActionInterval* inner);
    EaseBounceInOut* clone() const override;
    EaseAction* reverse() const override;
    float ease(float t) const override { return easing::bounceInOut(t); }
};

}  // namespace engine
