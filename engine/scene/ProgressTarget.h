#pragma once

namespace engine {

/// What a progress action drives: a node that shows a percentage, such as a
/// bar progress timer. The node class inherits this next to Node; the
/// progress actions find it with dynamic_cast and leave other nodes alone.
class ProgressTarget {
public:
    /// Percent, nominally 0..100; eases may pass values slightly outside, which the target clamps.
    virtual void setPercentage(float percent) = 0;
    virtual float getPercentage() const = 0;

protected:
    ~ProgressTarget() = default;
};

}  // namespace engine
