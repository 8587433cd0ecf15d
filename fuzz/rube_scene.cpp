// Physics scenes saved by the R.U.B.E. editor ("Piramide.json"): the world a file builds
// for a 1024 x 768 screen, given bricks and stepped for a second as the pyramid and sphinx
// pages do.

#include <box2d/box2d.h>

#include "engine/physics/PhysicsScene.h"
#include "fuzz/support/FuzzInput.h"

namespace {

void addBrick(b2World& world, b2Vec2 at)
{
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position = at;
    b2PolygonShape box;
    box.SetAsBox(0.3f, 0.2f);
    world.CreateBody(&definition)->CreateFixture(&box, 1.f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto scene = engine::PhysicsScene::loadFromText(fuzzsupport::asText(data, size), {512.f, 0.f}, 768.f / 6);
    if (!scene) return 0;
    for (b2Body* body : scene->getBodies()) {
        const std::string& name = scene->getBodyName(body);
        if (!name.empty()) FUZZ_CHECK(scene->getBodyByName(name) != nullptr);
    }
    b2World& world = *scene->getWorld();
    world.SetGravity({0.f, -10.f});
    for (float x : {-1.f, 0.f, 1.f}) addBrick(world, scene->screenToWorld({512.f + 100.f * x, 400.f}));
    for (int step = 0; step < 60; ++step) world.Step(1.f / 60, 8, 3);
    if (!scene->getBodies().empty()) FUZZ_CHECK(scene->destroyBody(scene->getBodies().front()));
    return 0;
}
