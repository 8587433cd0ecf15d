#include "engine/runtime/transitions/TransitionScene.h"

#include "engine/actions/Action.h"
#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Director.h"

namespace engine {

namespace {
// Puts the transform and look a transition may have changed back to their rest values.
void restore(Node& scene)
{
    scene.setVisible(true);
    scene.setPosition(0.f, 0.f);
    scene.setScale(1.f);
    scene.setRotation(0.f);
    scene.setSkewX(0.f);
    scene.setSkewY(0.f);
    scene.setAnchorPoint({0.5f, 0.5f});
}
}  // namespace

bool TransitionScene::initWithDuration(float seconds, Scene* incoming)
{
    if (!incoming || !Scene::init()) return false;
    duration_ = seconds > 0.f ? seconds : 0.f;
    inScene_ = incoming;
    outScene_ = Director::getInstance()->getRunningScene();
    // Following a transition still under way, this one starts from the scene that one brings:
    // the director cuts it short and makes that scene the running one before this one enters.
    if (auto* running = dynamic_cast<TransitionScene*>(outScene_.get())) outScene_ = running->inScene_;
    if (!outScene_) {
        // Nothing to come from: an empty scene keeps the subclasses simple.
        outScene_ = Scene::create();
        if (!outScene_) return false;
        outScene_->onEnter();
        outScene_->onEnterTransitionDidFinish();
    }
    return outScene_ != inScene_;
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
    startTransition();
}

void TransitionScene::onExit()
{
    if (!finished_) {
        // Cut short: our actions on the scenes would call finish() on a transition that is gone.
        finished_ = true;
        inScene_->stopAllActionsByTag(kActionTag);
        outScene_->stopAllActionsByTag(kActionTag);
        restore(*inScene_);
        restore(*outScene_);
    }
    Scene::onExit();
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    outScene_->onExit();
    inScene_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    outScene_->cleanup();
}

void TransitionScene::visit(Renderer& renderer, const Affine2& parentTransform)
{
    if (isInSceneOnTop()) {
        outScene_->visit(renderer, parentTransform);
        inScene_->visit(renderer, parentTransform);
    } else {
        inScene_->visit(renderer, parentTransform);
        outScene_->visit(renderer, parentTransform);
    }
    Scene::visit(renderer, parentTransform);  // the transition's own children (a fade's veil) go over both
}

void TransitionScene::runOnScene(Scene* scene, Action* action)
{
    if (!scene || !action) return;
    action->setTag(kActionTag);
    scene->runAction(action);
}

void TransitionScene::finish()
{
    if (finished_) return;
    finished_ = true;
    restore(*inScene_);
    restore(*outScene_);
    // A scene asked for meanwhile stands; the director then cuts this transition short.
    Director* director = Director::getInstance();
    if (!director->getNextScene()) director->replaceScene(inScene_.get());
}

}  // namespace engine
