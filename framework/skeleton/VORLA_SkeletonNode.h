#pragma once
// The skeletal-animation node of the splash logo: the engine's skeleton node with
// a per-track completion callback, which is all the splash asks of it.

#include <functional>
#include <map>
#include <string>

#include "engine/skeleton/SkeletonNode.h"

namespace dunedig {

class VORLA_SkeletonNode : public engine::SkeletonNode {
public:
    using TrackComplete = std::function<void()>;

    /// From a skeleton data file and an atlas file (asset names). Autoreleased; null when
    /// either file, or the atlas picture, is missing or invalid.
    static VORLA_SkeletonNode* createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                              float scale = 1.f);

    /// Calls `callback` each time the animation on `trackIndex` completes (once for a
    /// non-looping track, every loop for a looping one), on the main thread from the
    /// frame update. An empty function removes it. The callback may remove the node.
    void setTrackCompleteCallback(int trackIndex, TrackComplete callback);

    bool init(const std::string& skeletonFile, const std::string& atlasFile, float scale);

private:
    void trackCompleted(int trackIndex);

    std::map<int, TrackComplete> callbacks_;
};

}  // namespace dunedig
