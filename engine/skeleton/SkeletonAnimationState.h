#pragma once
// The animation tracks of one skeleton: which animation each track plays, its time, looping,
// the animations queued after it, and the completion reports as time passes.
//
// Tracks are applied in index order; where two tracks move the same part of a bone the higher
// track wins. A finished non-looping track holds its last pose until something replaces it.

#include <array>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonAnimationState {
public:
    static constexpr int kMaxTracks = 8;
    /// Completions reported per track and update at most; a huge step past a very short loop
    /// skips the rest instead of flooding the listener.
    static constexpr int kMaxCompletionsPerUpdate = 64;
    /// A track within this many seconds of its end counts as having reached it, so frame steps
    /// that add up to the duration complete on the frame that lands there.
    static constexpr double kEndTolerance = 1e-6;

    /// Called once each time a track's animation reaches its end: `loopCount` is 1 for a
    /// non-looping track and counts the loops of a looping one. It may change any track.
    using CompleteListener = std::function<void(int trackIndex, int loopCount)>;

    /// `data` must outlive the state.
    explicit SkeletonAnimationState(const SkeletonData& data) : data_(&data) {}

    /// Starts `name` on `track` from its beginning, dropping what the track played and queued.
    /// False (track unchanged) for an unknown animation or a track outside 0..kMaxTracks-1.
    bool setAnimation(int track, std::string_view name, bool loop);
    /// Queues `name` to start when the track's current animation next reaches its end (at once
    /// when the track is empty or holds a finished animation). Same failures as setAnimation.
    bool addAnimation(int track, std::string_view name, bool loop);
    void clearTrack(int track);
    void clearTracks();

    /// Advances every track by `seconds` (negative and non-finite steps count as zero) and
    /// reports completions to `listener` as they happen.
    void update(double seconds, const CompleteListener& listener);
    /// Applies every track's animation at its current time over `pose` (one entry per bone).
    void apply(std::vector<BonePose>& pose) const;

    /// Null for an empty track or an index out of range.
    const AnimationData* current(int track) const;
    /// Seconds into the current animation (within the current loop); 0 for an empty track.
    double trackTime(int track) const;
    bool isLooping(int track) const;
    /// Whether any track plays anything.
    bool hasAnimations() const;

private:
    struct Queued {
        const AnimationData* animation;
        bool loop;
    };
    struct Track {
        const AnimationData* animation = nullptr;
        double time = 0.0;
        bool loop = false;
        bool finished = false;
        int loops = 0;
        std::deque<Queued> queue;
        /// Changes whenever the track is replaced, so a listener's changes end the report loop.
        unsigned generation = 0;
    };

    static bool validTrack(int track) { return track >= 0 && track < kMaxTracks; }
    void start(Track& track, const AnimationData* animation, bool loop, double time);
    void advance(int index, double seconds, const CompleteListener& listener);

    const SkeletonData* data_;
    std::array<Track, kMaxTracks> tracks_;
};

}  // namespace engine
