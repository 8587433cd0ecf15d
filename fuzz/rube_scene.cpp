// Physics scenes saved by the R.U.B.E. editor ("Piramide.json"): the world a file builds,
// stepped for a second as the entrance pages step it.

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "engine/physics/PhysicsScene.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto scene = engine::PhysicsScene::loadFromText(fuzzsupport::asText(data, size), {512.f, 100.f}, 32.f);
    if (!scene) return 0;
    for (b2Body* body : scene->getBodies()) {
        FUZZ_CHECK(scene->getBodyByName(scene->getBodyName(body)) != nullptr);
    }
    for (int step = 0; step < 60; ++step) scene->getWorld()->Step(1.f / 60, 8, 3);
    if (!scene->getBodies().empty()) scene->destroyBody(scene->getBodies().front());
    return 0;
}
