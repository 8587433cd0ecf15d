#pragma once
// The transitions pages can leave with. Each is created with its duration in
// seconds and the scene it brings; null when that scene is null.

#include "engine/base/Color.h"
#include "engine/runtime/transitions/TransitionScene.h"

namespace engine {

/// Fades to a colour over the first half, then from it to the new scene.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float seconds, Scene* incoming, const Color3& color = Color3::black());
    bool init(float seconds, Scene* incoming, const Color3& color);

protected:
    void startTransition() override;

private:
    Color3 color_;
};

/// Turns the old scene away about a diagonal, then the new one in.
class TransitionFlipAngular : public TransitionScene {
public:
    enum class Orientation { LeftOver, RightOver };
    static TransitionFlipAngular* create(float seconds, Scene* incoming, Orientation orientation = Orientation::RightOver);
    bool init(float seconds, Scene* incoming, Orientation orientation);

protected:
    void startTransition() override;

private:
    Orientation orientation_ = Orientation::RightOver;
};

/// The old scene spins and shrinks away; the new one spins and grows in.
class TransitionRotoZoom : public TransitionScene {
public:
    static TransitionRotoZoom* create(float seconds, Scene* incoming);
    bool init(float seconds, Scene* incoming) { return initWithDuration(seconds, incoming); }

protected:
    void startTransition() override;
};

/// The new scene slides in from one edge, pushing nothing: it covers the old one.
class TransitionSlideIn : public TransitionScene {
public:
    enum class From { Left, Right, Bottom, Top };
    static TransitionSlideIn* create(float seconds, Scene* incoming, From from);
    bool init(float seconds, Scene* incoming, From from);

protected:
    void startTransition() override;

private:
    From from_ = From::Left;
};

}  // namespace engine
