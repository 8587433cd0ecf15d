#pragma once
// A Box2D world built from an editor scene file, with its bodies by name and
// the mapping between world units (metres, y up) and screen points (y up).
//
// The mapping is a scale and an offset: a world point w shows at
// origin + w * pointsPerMetre. Loading "at an offset" places the world's
// origin on the screen; the bodies keep the positions the file gives them.

#include <box2d/b2_math.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/physics/RubeScene.h"

class b2Body;
class b2World;

namespace engine {

/// What the file held that the world could not take as it was.
struct PhysicsLoadReport {
    /// Fixtures left out: no shape, a degenerate outline, a zero radius, a chain of fewer than 2 points.
    int fixturesSkipped = 0;
    /// Polygons with more corners than Box2D holds, made into several fixtures of the same body.
    int polygonsSplit = 0;
    /// Dynamic bodies made not to turn because their fixtures lie so far from the
    /// body's origin that Box2D's float sums would leave them no rotational inertia.
    int bodiesKeptFromTurning = 0;
    /// Joints left out: an unsupported kind, bodies missing or the same, limits upside down.
    int jointsSkipped = 0;
};

class PhysicsScene {
public:
    /// Reads a scene file (an asset name or an absolute path). Null when the file
    /// is missing or unreadable as a scene, or when the mapping is not usable
    /// (a non-finite offset, a scale that is not a positive finite number).
    static std::unique_ptr<PhysicsScene> loadFromFile(std::string_view path, Point2 originOnScreen,
                                                      float pointsPerMetre);
    /// As loadFromFile, from the JSON text itself.
    static std::unique_ptr<PhysicsScene> loadFromText(std::string_view jsonText, Point2 originOnScreen,
                                                      float pointsPerMetre);
    /// Builds the world a checked scene describes.
    static std::unique_ptr<PhysicsScene> build(const RubeScene& scene, Point2 originOnScreen, float pointsPerMetre);

    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    /// Owned by this object; every body and joint belongs to it and goes with it.
    b2World* getWorld() const { return world_.get(); }
    /// Bodies in the order of the file (Box2D's own list runs the other way).
    const std::vector<b2Body*>& getBodies() const { return bodies_; }
    /// The first body of that name in file order, or null.
    b2Body* getBodyByName(std::string_view name) const;
    /// Every body of that name, in file order.
    std::vector<b2Body*> getBodiesByName(std::string_view name) const;
    /// The name the file gave `body`; "" for unnamed bodies and bodies not loaded from the file.
    const std::string& getBodyName(const b2Body* body) const;
    /// Destroys a body with its fixtures and joints and forgets it; false when it is not one of ours.
    bool destroyBody(b2Body* body);

    /// The world settings as the file gave them (iterations and rate are recorded, not applied).
    const RubeWorldSettings& getSettings() const { return settings_; }
    const PhysicsLoadReport& getLoadReport() const { return report_; }

    /// Where the world's origin lies on the screen, in points.
    Point2 getOriginOnScreen() const { return origin_; }
    float getPointsPerMetre() const { return pointsPerMetre_; }
    /// Screen points (y up) to world units.
    b2Vec2 screenToWorld(Point2 screenPoint) const;
    /// World units to screen points (y up).
    Point2 worldToScreen(const b2Vec2& worldPoint) const;

private:
    PhysicsScene() = default;

    std::unique_ptr<b2World> world_;
    std::vector<b2Body*> bodies_;
    std::vector<std::string> names_;  // parallel to bodies_
    RubeWorldSettings settings_;
    PhysicsLoadReport report_;
    Point2 origin_;
    float pointsPerMetre_ = 1.f;
};

}  // namespace engine
