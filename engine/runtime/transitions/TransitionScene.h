#pragma once
// A scene that shows the way from the running scene to the next one.
//
// Handing a transition to Director::replaceScene keeps the old scene running
// (it hears onExitTransitionDidStart at the start) and starts the new one at
// once (onEnter). While the transition runs, input is off. At the end the
// director swaps in the new scene: the old one hears onExit and is cleaned
// up, the new one hears onEnterTransitionDidFinish.

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    bool initWithDuration(float seconds, Scene* incoming);

    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const Affine2& parentTransform) override;

protected:
    /// Starts the subclass's actions on the two scenes (through runOnScene); they must end
    /// by calling finish().
    virtual void startTransition() = 0;
    /// Runs `action` on `scene` as part of this transition: a transition cut short stops it.
    void runOnScene(Scene* scene, Action* action);
    /// Puts both scenes back as they were and asks the director for the new scene.
    void finish();
    /// Whether the incoming scene draws over the outgoing one.
    virtual bool isInSceneOnTop() const { return true; }

private:
    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0.f;
    bool finished_ = false;
    static constexpr int kActionTag = 0x5452414e;
};

}  // namespace engine
