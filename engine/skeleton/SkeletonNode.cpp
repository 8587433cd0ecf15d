#include "engine/skeleton/SkeletonNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneContext.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/skeleton/SkeletonReader.h"

namespace engine {
namespace {

constexpr float kMaxLoadScale = 1e4f;

bool finite(Point2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

SkeletonNode::SkeletonNode() = default;
SkeletonNode::~SkeletonNode() = default;

SkeletonNode* SkeletonNode::create(const std::string& skeletonFile, const std::string& atlasFile, float scale)
{
    return createAutoreleased<SkeletonNode>(skeletonFile, atlasFile, scale);
}

bool SkeletonNode::init(const std::string& skeletonFile, const std::string& atlasFile, float scale)
{
    if (!Node::init()) return false;
    if (!std::isfinite(scale) || scale <= 0.f || scale > kMaxLoadScale) return false;
    std::optional<SkeletonData> data = loadSkeletonData(skeletonFile, atlasFile);
    if (!data) return false;
    Texture2D* texture = SceneContext::loadTexture(skeletonPicturePath(atlasFile, data->atlas.picture));
    if (!texture) return false;
    texture_ = texture;
    data_ = std::make_unique<SkeletonData>(std::move(*data));
    state_ = std::make_unique<SkeletonAnimationState>(*data_);
    layOutSetupPose(scale);
    return true;
}

void SkeletonNode::layOutSetupPose(float scale)
{
    std::vector<Affine2> world;
    computeWorldTransforms(*data_, setupPose(*data_), world);
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const SlotData& slot : data_->slots) {
        Rect2 box = world[slot.bone].apply(Rect2{-slot.width * 0.5f, -slot.height * 0.5f, slot.width, slot.height});
        if (!finite(box.origin) || !std::isfinite(box.size.width) || !std::isfinite(box.size.height)) continue;
        minX = std::min(minX, box.getMinX());
        minY = std::min(minY, box.getMinY());
        maxX = std::max(maxX, box.getMaxX());
        maxY = std::max(maxY, box.getMaxY());
    }
    if (minX > maxX) minX = maxX = minY = maxY = 0.f;  // nothing drawn: a point at the origin

    // Content space starts at the box's lower-left corner; the anchor marks the origin in it.
    Size2 size{(maxX - minX) * scale, (maxY - minY) * scale};
    skeletonToNode_ = Affine2{scale, 0.f, 0.f, scale, -minX * scale, -minY * scale};
    setContentSize(size);
    setAnchorPoint(Point2{size.width > 0.f ? -minX * scale / size.width : 0.f,
                          size.height > 0.f ? -minY * scale / size.height : 0.f});
}

bool SkeletonNode::setAnimation(int trackIndex, const std::string& name, bool loop)
{
    if (!state_ || !state_->setAnimation(trackIndex, name, loop)) return false;
    poseChanged();
    return true;
}

bool SkeletonNode::addAnimation(int trackIndex, const std::string& name, bool loop)
{
    if (!state_ || !state_->addAnimation(trackIndex, name, loop)) return false;
    poseChanged();
    return true;
}

void SkeletonNode::clearTrack(int trackIndex)
{
    if (!state_) return;
    state_->clearTrack(trackIndex);
    poseChanged();
}

void SkeletonNode::clearTracks()
{
    if (!state_) return;
    state_->clearTracks();
    poseChanged();
}

std::string SkeletonNode::getCurrentAnimationName(int trackIndex) const
{
    const AnimationData* animation = state_ ? state_->current(trackIndex) : nullptr;
    return animation ? animation->name : std::string();
}

float SkeletonNode::getCurrentAnimationDuration(int trackIndex) const
{
    const AnimationData* animation = state_ ? state_->current(trackIndex) : nullptr;
    return animation ? animation->duration : 0.f;
}

float SkeletonNode::getTrackTime(int trackIndex) const
{
    return state_ ? static_cast<float>(state_->trackTime(trackIndex)) : 0.f;
}

std::optional<float> SkeletonNode::getAnimationDuration(const std::string& name) const
{
    const AnimationData* animation = data_ ? data_->findAnimation(name) : nullptr;
    if (!animation) return std::nullopt;
    return animation->duration;
}

void SkeletonNode::setTimeScale(float scale) { timeScale_ = std::isfinite(scale) && scale > 0.f ? scale : 0.f; }

std::optional<Affine2> SkeletonNode::getBoneWorldTransform(const std::string& bone) const
{
    int index = data_ ? data_->findBone(bone) : -1;
    if (index < 0) return std::nullopt;
    updatePose();
    return world_[index];
}

void SkeletonNode::onEnter()
{
    Node::onEnter();
    // Scheduled here rather than at creation: a cleanup on leaving a parent drops the timer.
    scheduleUpdate();
}

void SkeletonNode::update(float dt)
{
    if (!state_ || !state_->hasAnimations()) return;
    if (listener_) {
        // The listener may remove this node from its parent; keep it until the frame is over.
        retain();
        autorelease();
    }
    state_->update(double(dt) * timeScale_, [this](int track, int loops) {
        if (!listener_) return;
        CompleteListener listener = listener_;  // it may replace itself while running
        listener(track, loops);
    });
    poseChanged();
}

void SkeletonNode::updatePose() const
{
    if (!poseDirty_ || !data_) return;
    pose_ = setupPose(*data_);
    state_->apply(pose_);
    computeWorldTransforms(*data_, pose_, world_);
    poseDirty_ = false;
}

void SkeletonNode::draw(Renderer& renderer, const Affine2& transform)
{
    if (!data_ || !texture_ || data_->slots.empty()) return;
    const Color3& c = getDisplayedColor();
    Pixel4 color = premultiply({c.r / 255.f, c.g / 255.f, c.b / 255.f, getDisplayedOpacity() / 255.f});
    if (color.a == 0 && blend_ == BlendFunc::premultiplied()) return;  // draws nothing

    updatePose();
    Affine2 skeletonToWorld = transform * skeletonToNode_;
    quads_.clear();
    for (const SlotData& slot : data_->slots) {
        Affine2 m = skeletonToWorld * world_[slot.bone];
        // A bone scaled to nothing (a part not yet grown in) leaves no quad to draw.
        if (m.a * m.d - m.b * m.c == 0.f) continue;
        float hw = slot.width * 0.5f, hh = slot.height * 0.5f;
        Point2 bl = m.apply(Point2{-hw, -hh}), br = m.apply(Point2{hw, -hh});
        Point2 tl = m.apply(Point2{-hw, hh}), tr = m.apply(Point2{hw, hh});
        if (!finite(bl) || !finite(br) || !finite(tl) || !finite(tr)) continue;
        quads_.push_back({{bl.x, bl.y, slot.u0, slot.v1, color},
                          {br.x, br.y, slot.u1, slot.v1, color},
                          {tl.x, tl.y, slot.u0, slot.v0, color},
                          {tr.x, tr.y, slot.u1, slot.v0, color}});
    }
    if (quads_.empty()) return;
    renderer.addQuads(QuadMaterial{texture_.get(), nullptr, blend_}, quads_.data(), quads_.size());
}

}  // namespace engine
