#include "engine/physics/PhysicsScene.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FileUtils.h"
#include "engine/physics/RubeSceneReader.h"
#include "engine/physics/RubeWorldBuilder.h"

namespace engine {

namespace {

bool usableMapping(Point2 origin, float pointsPerMetre)
{
    return std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(pointsPerMetre) &&
           pointsPerMetre > 0.f;
}

const std::string kNoName;

}  // namespace

PhysicsScene::~PhysicsScene() = default;

std::unique_ptr<PhysicsScene> PhysicsScene::loadFromFile(std::string_view path, Point2 originOnScreen,
                                                         float pointsPerMetre)
{
    if (!usableMapping(originOnScreen, pointsPerMetre)) return nullptr;
    auto bytes = FileUtils::getInstance().getDataFromFile(path);
    if (!bytes) return nullptr;
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return loadFromText(text, originOnScreen, pointsPerMetre);
}

std::unique_ptr<PhysicsScene> PhysicsScene::loadFromText(std::string_view jsonText, Point2 originOnScreen,
                                                         float pointsPerMetre)
{
    if (!usableMapping(originOnScreen, pointsPerMetre)) return nullptr;
    auto scene = readRubeScene(jsonText);
    if (!scene) return nullptr;
    return build(*scene, originOnScreen, pointsPerMetre);
}

std::unique_ptr<PhysicsScene> PhysicsScene::build(const RubeScene& scene, Point2 originOnScreen, float pointsPerMetre)
{
    if (!usableMapping(originOnScreen, pointsPerMetre)) return nullptr;
    std::unique_ptr<PhysicsScene> result(new PhysicsScene());
    result->settings_ = scene.world;
    result->origin_ = originOnScreen;
    result->pointsPerMetre_ = pointsPerMetre;
    result->world_ = makeWorld(scene.world);

    result->bodies_.reserve(scene.bodies.size());
    result->names_.reserve(scene.bodies.size());
    for (const RubeBody& record : scene.bodies) {
        result->bodies_.push_back(addBody(*result->world_, record, result->report_));
        result->names_.push_back(record.name);
    }
    for (const RubeJoint& record : scene.joints)
        if (!addJoint(*result->world_, result->bodies_, record)) ++result->report_.jointsSkipped;
    return result;
}

b2Body* PhysicsScene::getBodyByName(std::string_view name) const
{
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        if (names_[i] == name) return bodies_[i];
    return nullptr;
}

std::vector<b2Body*> PhysicsScene::getBodiesByName(std::string_view name) const
{
    std::vector<b2Body*> found;
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        if (names_[i] == name) found.push_back(bodies_[i]);
    return found;
}

const std::string& PhysicsScene::getBodyName(const b2Body* body) const
{
    auto it = std::find(bodies_.begin(), bodies_.end(), body);
    return it == bodies_.end() ? kNoName : names_[std::size_t(it - bodies_.begin())];
}

bool PhysicsScene::destroyBody(b2Body* body)
{
    if (!body || body->GetWorld() != world_.get()) return false;
    auto it = std::find(bodies_.begin(), bodies_.end(), body);
    if (it != bodies_.end()) {
        names_.erase(names_.begin() + (it - bodies_.begin()));
        bodies_.erase(it);
    }
    world_->DestroyBody(body);
    return true;
}

b2Vec2 PhysicsScene::screenToWorld(Point2 screenPoint) const
{
    Point2 local = (screenPoint - origin_) / pointsPerMetre_;
    return {local.x, local.y};
}

Point2 PhysicsScene::worldToScreen(const b2Vec2& worldPoint) const
{
    return origin_ + Point2{worldPoint.x, worldPoint.y} * pointsPerMetre_;
}

}  // namespace engine
