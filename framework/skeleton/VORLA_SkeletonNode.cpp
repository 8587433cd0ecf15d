#include "framework/skeleton/VORLA_SkeletonNode.h"

#include "engine/base/RefPtr.h"

namespace dunedig {

VORLA_SkeletonNode* VORLA_SkeletonNode::createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                       float scale)
{
    return engine::createAutoreleased<VORLA_SkeletonNode>(skeletonFile, atlasFile, scale);
}

bool VORLA_SkeletonNode::init(const std::string& skeletonFile, const std::string& atlasFile, float scale)
{
    if (!SkeletonNode::init(skeletonFile, atlasFile, scale)) return false;
    setCompleteListener([this](int trackIndex, int) { trackCompleted(trackIndex); });
    return true;
}

void VORLA_SkeletonNode::setTrackCompleteCallback(int trackIndex, TrackComplete callback)
{
    if (callback) {
        callbacks_[trackIndex] = std::move(callback);
    } else {
        callbacks_.erase(trackIndex);
    }
}

void VORLA_SkeletonNode::trackCompleted(int trackIndex)
{
    auto found = callbacks_.find(trackIndex);
    if (found == callbacks_.end()) return;
    // A copy, and this node held: the callback may replace itself or remove the node.
    TrackComplete callback = found->second;
    engine::RefPtr<VORLA_SkeletonNode> self(this);
    callback();
}

}  // namespace dunedig
