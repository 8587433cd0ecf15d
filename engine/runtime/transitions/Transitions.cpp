#include "engine/runtime/transitions/Transitions.h"

#include "engine/actions/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/scene/LayerColor.h"

namespace engine {

// --- fade ---------------------------------------------------------------------------

TransitionFade* TransitionFade::create(float seconds, Scene* incoming, const Color3& color)
{
    return createAutoreleased<TransitionFade>(seconds, incoming, color);
}

bool TransitionFade::init(float seconds, Scene* incoming, const Color3& color)
{
    color_ = color;
    return initWithDuration(seconds, incoming);
}

void TransitionFade::startTransition()
{
    getInScene()->setVisible(false);
    LayerColor* veil = LayerColor::create(color_, 0);
    if (!veil) {
        finish();
        return;
    }
    addChild(veil);
    float half = getDuration() / 2.f;
    Scene* in = getInScene();
    Scene* out = getOutScene();
    veil->runAction(Sequence::create(FadeIn::create(half), CallFunc::create([in, out] {
                                         out->setVisible(false);
                                         in->setVisible(true);
                                     }),
                                     FadeOut::create(half), CallFunc::create([this] { finish(); })));
}

// --- angular flip ---------------------------------------------------------------------

TransitionFlipAngular* TransitionFlipAngular::create(float seconds, Scene* incoming, Orientation orientation)
{
    return createAutoreleased<TransitionFlipAngular>(seconds, incoming, orientation);
}

bool TransitionFlipAngular::init(float seconds, Scene* incoming, Orientation orientation)
{
    orientation_ = orientation;
    return initWithDuration(seconds, incoming);
}

void TransitionFlipAngular::startTransition()
{
    // A flat stand-in for turning a card about its diagonal: the width folds to nothing
    // while the scene tilts, then the other side unfolds.
    float half = getDuration() / 2.f;
    float tilt = orientation_ == Orientation::RightOver ? 45.f : -45.f;
    Scene* in = getInScene();
    Scene* out = getOutScene();
    in->setVisible(false);
    in->setScaleX(0.f);
    in->setRotation(-tilt);
    runOnScene(out, Sequence::create(Spawn::create(ScaleTo::create(half, 0.f, 1.f), RotateTo::create(half, tilt)),
                                    Hide::create()));
    runOnScene(in, Sequence::create(DelayTime::create(half), Show::create(),
                                   Spawn::create(ScaleTo::create(half, 1.f, 1.f), RotateTo::create(half, 0.f)),
                                   CallFunc::create([this] { finish(); })));
}

// --- rotate and zoom ------------------------------------------------------------------

TransitionRotoZoom* TransitionRotoZoom::create(float seconds, Scene* incoming)
{
    return createAutoreleased<TransitionRotoZoom>(seconds, incoming);
}

void TransitionRotoZoom::startTransition()
{
    float half = getDuration() / 2.f;
    Scene* in = getInScene();
    Scene* out = getOutScene();
    in->setScale(0.001f);
    out->setScale(1.f);
    auto spinAway = [half] { return Spawn::create(ScaleBy::create(half, 0.001f), RotateBy::create(half, 720.f)); };
    runOnScene(out, Sequence::create(spinAway(), Hide::create()));
    runOnScene(in, Sequence::create(DelayTime::create(half),
                                   Spawn::create(ScaleTo::create(half, 1.f), RotateBy::create(half, -720.f)),
                                   CallFunc::create([this] { finish(); })));
}

// --- slide in -------------------------------------------------------------------------

TransitionSlideIn* TransitionSlideIn::create(float seconds, Scene* incoming, From from)
{
    return createAutoreleased<TransitionSlideIn>(seconds, incoming, from);
}

bool TransitionSlideIn::init(float seconds, Scene* incoming, From from)
{
    from_ = from;
    return initWithDuration(seconds, incoming);
}

void TransitionSlideIn::startTransition()
{
    Size2 win = Director::getInstance()->getWinSize();
    Point2 start;
    switch (from_) {
    case From::Left: start = {-win.width, 0.f}; break;
    case From::Right: start = {win.width, 0.f}; break;
    case From::Bottom: start = {0.f, -win.height}; break;
    case From::Top: start = {0.f, win.height}; break;
    }
    Scene* in = getInScene();
    in->setPosition(start);
    runOnScene(in, Sequence::create(EaseOut::create(MoveTo::create(getDuration(), {0.f, 0.f}), 2.f),
                                   CallFunc::create([this] { finish(); })));
}

}  // namespace engine
