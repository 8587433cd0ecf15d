#pragma once
// A scene node that owns a physics world loaded from a scene file and runs it
// at a fixed rate from its frame update.
//
// The node stands where the world's origin lies on the screen and is scaled by
// points per metre, so its own space is the world's: a child at (1, 2) sits on
// the world point (1, 2). Its anchor point is (0, 0) and must stay there (the
// anchor is the pivot of the scale). Children attached to a body follow it after every
// frame's steps. Pages derive from it to name their scene file, adjust the
// world once loaded and act after each step.

#include <box2d/b2_math.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/FixedStepper.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/scene/Node.h"

class b2Body;
class b2World;

namespace engine {

class PhysicsSceneNode : public Node {
public:
    static constexpr float kStepSeconds = 1.f / 60.f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    /// After a stall the world runs at most this many steps in one frame and drops the rest.
    static constexpr int kMaxStepsPerFrame = 5;

    /// A node without a world, autoreleased.
    static PhysicsSceneNode* create();
    bool init() override;

    /// The scene file loadWorld(origin, scale) reads; "" here, subclasses name theirs.
    virtual std::string getFilename() const { return {}; }

    /// Loads getFilename() and places the node at `originOnScreen` (points, in the
    /// parent's space) scaled by `pointsPerMetre`; then afterLoadProcessing runs.
    /// False when the file cannot be loaded: the node then keeps what it had
    /// (no world at all on a first load), its place and scale untouched.
    bool loadWorld(Point2 originOnScreen, float pointsPerMetre);
    /// As above, from a named file (an asset name or an absolute path).
    bool loadWorld(std::string_view path, Point2 originOnScreen, float pointsPerMetre);
    /// Takes over a scene built elsewhere and places the node by its mapping; false for null.
    bool setScene(std::unique_ptr<PhysicsScene> scene);
    /// Drops the world, its bodies and every attachment; children stay.
    void unloadWorld();

    /// Null until a world is loaded. Owned by the node.
    PhysicsScene* getScene() const { return scene_.get(); }
    b2World* getWorld() const;
    /// The first body of that name in the scene file, or null.
    b2Body* getBodyByName(std::string_view name) const;

    /// Screen points (y up) to world units, through the node's current transform
    /// (so the answer stays right if the node or its parents move).
    b2Vec2 screenToWorld(Point2 screenPoint) const;
    /// For points whose y is counted down from the top of the window: the same as
    /// screenToWorld({x, winHeight - y}).
    b2Vec2 screenFromTopToWorld(Point2 screenPointFromTop) const;
    /// World units to screen points (y up).
    Point2 worldToScreen(const b2Vec2& worldPoint) const;

    /// Makes `child` follow `body`: after each frame's steps its position becomes
    /// the body's position and its rotation the body's angle (radians,
    /// counter-clockwise) as degrees clockwise. A child without a parent is added
    /// to this node; false when it belongs elsewhere or the body is not in this world.
    bool attachToBody(Node* child, b2Body* body);
    void detachFromBody(Node* child);
    /// The body `child` follows, or null.
    b2Body* getAttachedBody(const Node* child) const;
    /// Destroys a body of this world and drops the attachments to it.
    bool destroyBody(b2Body* body);

    /// Steps run since the world was loaded.
    uint64_t getStepCount() const { return stepCount_; }

    void onEnter() override;
    /// Runs as many fixed steps as the frame time calls for, then moves attached children.
    void update(float dt) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    PhysicsSceneNode();
    ~PhysicsSceneNode() override;

protected:
    /// Called once a world has been loaded and the node placed.
    virtual void afterLoadProcessing() {}
    /// Called after every step; the world may be changed here (even unloaded).
    virtual void afterStep(float stepSeconds) {}
    /// Moves the attached children onto their bodies; update calls it after stepping.
    void syncAttachedNodes();

private:
    struct Attachment {
        Node* node;  // a child of this node; dropped when it leaves
        b2Body* body;
    };

    std::unique_ptr<PhysicsScene> scene_;
    std::vector<Attachment> attachments_;
    FixedStepper stepper_;
    uint64_t stepCount_ = 0;
};

}  // namespace engine
