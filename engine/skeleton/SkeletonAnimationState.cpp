#include "engine/skeleton/SkeletonAnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/SkeletonPose.h"

namespace engine {

void SkeletonAnimationState::start(Track& track, const AnimationData* animation, bool loop, double time)
{
    track.animation = animation;
    track.time = std::max(0.0, time);
    track.loop = loop;
    track.finished = false;
    track.loops = 0;
    ++track.generation;
}

bool SkeletonAnimationState::setAnimation(int track, std::string_view name, bool loop)
{
    if (!validTrack(track)) return false;
    const AnimationData* animation = data_->findAnimation(name);
    if (!animation) return false;
    Track& t = tracks_[track];
    t.queue.clear();
    start(t, animation, loop, 0.0);
    return true;
}

bool SkeletonAnimationState::addAnimation(int track, std::string_view name, bool loop)
{
    if (!validTrack(track)) return false;
    const AnimationData* animation = data_->findAnimation(name);
    if (!animation) return false;
    Track& t = tracks_[track];
    if (!t.animation || (t.finished && t.queue.empty())) {
        start(t, animation, loop, 0.0);
    } else {
        t.queue.push_back({animation, loop});
    }
    return true;
}

void SkeletonAnimationState::clearTrack(int track)
{
    if (!validTrack(track)) return;
    Track& t = tracks_[track];
    t.queue.clear();
    start(t, nullptr, false, 0.0);
}

void SkeletonAnimationState::clearTracks()
{
    for (int i = 0; i < kMaxTracks; ++i) clearTrack(i);
}

void SkeletonAnimationState::update(double seconds, const CompleteListener& listener)
{
    if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
    for (int i = 0; i < kMaxTracks; ++i) advance(i, seconds, listener);
}

void SkeletonAnimationState::advance(int index, double seconds, const CompleteListener& listener)
{
    if (!tracks_[index].animation || tracks_[index].finished) return;
    tracks_[index].time += seconds;
    int completions = 0;
    while (true) {
        Track& t = tracks_[index];
        if (!t.animation || t.finished) return;
        double duration = t.animation->duration;
        if (t.time + kEndTolerance < duration) return;
        if (completions == kMaxCompletionsPerUpdate) {
            t.time = duration > kEndTolerance ? std::fmod(t.time, duration) : 0.0;
            return;
        }
        ++completions;
        double leftover = std::max(0.0, t.time - duration);
        ++t.loops;
        if (t.loop) {
            t.time = duration > kEndTolerance ? leftover : 0.0;
        } else {
            t.time = duration;
            t.finished = true;
        }
        unsigned generation = t.generation;
        if (listener) listener(index, t.loops);
        // The listener may have replaced or cleared this track (or any other): its word stands.
        Track& after = tracks_[index];
        if (after.generation != generation) return;
        if (!after.queue.empty()) {
            Queued next = after.queue.front();
            after.queue.pop_front();
            start(after, next.animation, next.loop, leftover);
            continue;
        }
        // A loop of no length ends once per update, not endlessly.
        if (after.loop && duration <= kEndTolerance) return;
    }
}

void SkeletonAnimationState::apply(std::vector<BonePose>& pose) const
{
    for (const Track& t : tracks_) {
        if (!t.animation) continue;
        float time = static_cast<float>(std::min(t.time, double(t.animation->duration)));
        applyAnimation(*data_, *t.animation, time, pose);
    }
}

const AnimationData* SkeletonAnimationState::current(int track) const
{
    return validTrack(track) ? tracks_[track].animation : nullptr;
}

double SkeletonAnimationState::trackTime(int track) const
{
    return validTrack(track) && tracks_[track].animation ? tracks_[track].time : 0.0;
}

bool SkeletonAnimationState::isLooping(int track) const
{
    return validTrack(track) && tracks_[track].animation && tracks_[track].loop;
}

bool SkeletonAnimationState::hasAnimations() const
{
    return std::any_of(tracks_.begin(), tracks_.end(), [](const Track& t) { return t.animation != nullptr; });
}

}  // namespace engine
