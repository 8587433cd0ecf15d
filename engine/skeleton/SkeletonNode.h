#pragma once
// A node that draws a skeleton from the logo's skeleton and atlas files and plays its
// animations on tracks, one textured quad per slot, batched in one draw.
//
// The content box is the setup pose's extent and the anchor sits on the skeleton's origin,
// so the position places the origin and scale turns about it, while the bounding box covers
// the drawn logo. Time runs in update() on the engine clock while the node is running.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/QuadVertex.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Texture2D;

class SkeletonNode : public Node {
public:
    /// Called from the frame update on the main thread each time a track's animation reaches
    /// its end: once for a non-looping track, every loop (loopCount 1, 2, ...) for a looping one.
    using CompleteListener = SkeletonAnimationState::CompleteListener;

    /// Loads both files (asset names or paths) and the picture the atlas names; `scale`
    /// multiplies skeleton units into points. Autoreleased; null when a file is missing, empty
    /// or invalid, the picture cannot be loaded, or `scale` is not a positive number.
    static SkeletonNode* create(const std::string& skeletonFile, const std::string& atlasFile, float scale = 1.f);
    bool init(const std::string& skeletonFile, const std::string& atlasFile, float scale);

    // --- animation ------------------------------------------------------------
    /// Plays `name` on `trackIndex` (0..7) from its start, replacing whatever the track had.
    /// False, and nothing changed, for an unknown animation or track.
    bool setAnimation(int trackIndex, const std::string& name, bool loop);
    /// Plays `name` after the track's current animation next ends (at once on an idle track).
    bool addAnimation(int trackIndex, const std::string& name, bool loop);
    /// The skeleton returns to its setup pose where no track moves it.
    void clearTrack(int trackIndex);
    void clearTracks();
    /// Replaces the listener; an empty function removes it. It may change tracks or remove
    /// the node: the node stays alive until the end of the frame.
    void setCompleteListener(CompleteListener listener) { listener_ = std::move(listener); }

    /// "" when the track plays nothing.
    std::string getCurrentAnimationName(int trackIndex = 0) const;
    /// Seconds; 0 when the track plays nothing.
    float getCurrentAnimationDuration(int trackIndex = 0) const;
    /// Seconds into the track's animation (within the current loop); 0 when idle.
    float getTrackTime(int trackIndex = 0) const;
    /// Seconds; nullopt for an unknown animation.
    std::optional<float> getAnimationDuration(const std::string& name) const;

    /// Multiplies the engine's frame time for every track; negative counts as 0 (frozen).
    void setTimeScale(float scale);
    float getTimeScale() const { return timeScale_; }

    // --- skeleton -------------------------------------------------------------
    /// The bone's transform in skeleton space (units of the files, y up, origin at the root),
    /// in the current pose; nullopt for an unknown bone.
    std::optional<Affine2> getBoneWorldTransform(const std::string& bone) const;
    /// Skeleton space to this node's content space (the load scale and the origin's offset).
    const Affine2& getSkeletonToNodeTransform() const { return skeletonToNode_; }
    const SkeletonData& getSkeletonData() const { return *data_; }
    /// The atlas picture (held by the node and the texture cache).
    Texture2D* getTexture() const { return texture_.get(); }

    /// Premultiplied "over" by default.
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // --- node -----------------------------------------------------------------
    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine2& transform) override;

    SkeletonNode();
    ~SkeletonNode() override;

private:
    void layOutSetupPose(float scale);
    void updatePose() const;
    void poseChanged() { poseDirty_ = true; }

    std::unique_ptr<SkeletonData> data_;
    std::unique_ptr<SkeletonAnimationState> state_;
    RefPtr<Texture2D> texture_;
    CompleteListener listener_;
    BlendFunc blend_ = BlendFunc::premultiplied();
    float timeScale_ = 1.f;
    Affine2 skeletonToNode_;

    mutable std::vector<BonePose> pose_;
    mutable std::vector<Affine2> world_;
    mutable bool poseDirty_ = true;
    std::vector<Quad> quads_;
};

}  // namespace engine
