#include "engine/scene/Scene.h"

#include "engine/scene/SceneContext.h"

namespace engine {

namespace {
void coverWindow(Node& node)
{
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint({0.5f, 0.5f});
    SceneContext* context = SceneContext::current();
    node.setContentSize(context ? context->winSize : Size2{});
}
}  // namespace

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init()
{
    coverWindow(*this);
    return true;
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init()
{
    coverWindow(*this);
    return true;
}

}  // namespace engine
