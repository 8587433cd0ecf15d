#include "engine/scene/Scene.h"

#include "engine/runtime/Director.h"

namespace engine {

namespace {
void coverWindow(Node& node)
{
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint({0.5f, 0.5f});
    node.setContentSize(Director::getInstance()->getWinSize());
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
