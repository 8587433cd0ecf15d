#pragma once
// The data of a frame animation: which frames, how long each shows, how many
// loops. One Animation may be shared by many Animate actions and kept in a
// cache by name; Animate copies what it needs when it is created, so later
// changes to the Animation affect only Animate actions created afterwards.

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Animation : public Ref {
public:
    struct Frame {
        RefPtr<Ref> frame;
        /// How long the frame shows, in units of the animation's delay per unit.
        float delayUnits = 1.f;
    };

    /// An empty animation (0 s per unit until set), autoreleased.
    static Animation* create();
    /// One unit per frame; null entries are skipped.
    static Animation* create(const std::vector<Ref*>& frames, float delayPerUnit, unsigned loops = 1);
    bool init() { return true; }
    bool init(const std::vector<Ref*>& frames, float delayPerUnit, unsigned loops);

    /// Appends a frame (retained); a null frame is ignored, negative units count as 0.
    void addFrame(Ref* frame, float delayUnits = 1.f);
    const std::vector<Frame>& getFrames() const { return frames_; }

    /// Seconds per delay unit; negative counts as 0.
    void setDelayPerUnit(float seconds);
    float getDelayPerUnit() const { return delayPerUnit_; }
    /// Times the frames play through in one Animate; 0 counts as 1.
    void setLoops(unsigned loops) { loops_ = loops ? loops : 1; }
    unsigned getLoops() const { return loops_; }
    /// When set, the node shows its frame from before the animation again once the Animate stops.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    float getTotalDelayUnits() const;
    /// Seconds of one loop.
    float getDuration() const { return getTotalDelayUnits() * delayPerUnit_; }

    /// A copy sharing the frame objects (autoreleased).
    Animation* clone() const;
    /// A copy with the frames in the opposite order (autoreleased).
    Animation* reversed() const;

private:
    std::vector<Frame> frames_;
    float delayPerUnit_ = 0.f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
