#pragma once
// Drives the percentage of a node that implements ProgressTarget; on any
// other node these actions run their time and change nothing.

#include "engine/actions/Action.h"

namespace engine {

class ProgressTarget;

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float seconds, float fromPercent, float toPercent);
    bool init(float seconds, float fromPercent, float toPercent);
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ProgressTarget* progress_ = nullptr;  // the target seen as a progress target, or null
    float from_ = 0.f;
    float to_ = 100.f;
};

/// From the percentage the node shows when the action starts.
class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float seconds, float percent);
    ProgressTo* clone() const override;
    ProgressTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    float percent_ = 100.f;
};

}  // namespace engine
