#include "engine/platform/sdl/SdlSession.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/AllocatorTuning.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputDriver.h"
#include "engine/platform/sdl/SdlGraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"

namespace engine {

namespace {

// After a stall (a debugger, a dragged window, a hidden tab) the game moves on by at most this much.
constexpr double kMaxFrameStep = 0.1;

// Touch-screen fingers get platform ids of their own, apart from the mouse's fingers.
constexpr int64_t kTouchFingerBase = int64_t{1} << 32;

void dispatchAll(const std::vector<MouseFingers::Report>& reports, EventDispatcher& dispatcher)
{
    for (const auto& report : reports) dispatcher.dispatchTouchEvent(report.phase, report.points);
}

bool modifierHeld() { return (SDL_GetModState() & (KMOD_CTRL | KMOD_SHIFT)) != 0; }

// The left button as the hardware has it now, not as the window last heard it.
bool leftButtonReallyHeld()
{
    int x = 0, y = 0;
    return (SDL_GetGlobalMouseState(&x, &y) & SDL_BUTTON_LMASK) != 0;
}

bool leftButtonBelievedHeld()
{
    int x = 0, y = 0;
    return (SDL_GetMouseState(&x, &y) & SDL_BUTTON_LMASK) != 0;
}

bool madeUpFromTouch(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEMOTION: return e.motion.which == SDL_TOUCH_MOUSEID;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return e.tfinger.touchId == SDL_MOUSE_TOUCHID;
    default: return false;
    }
}

void handleMouse(const SDL_Event& e, MouseFingers& mouse, EventDispatcher& dispatcher)
{
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        dispatchAll(mouse.press(e.button.x, e.button.y, modifierHeld()), dispatcher);
    } else if (e.type == SDL_MOUSEMOTION) {
        bool pressed = mouse.awaitsSwallowedPress() && leftButtonReallyHeld();
        dispatchAll(mouse.move(e.motion.x, e.motion.y, modifierHeld(), pressed), dispatcher);
    } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
        dispatchAll(mouse.release(e.button.x, e.button.y, modifierHeld()), dispatcher);
    } else if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            // X ends the button grab of a window that goes away: the release never arrives.
            dispatchAll(mouse.cancel(), dispatcher);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_ENTER:
        case SDL_WINDOWEVENT_SHOWN:
            // SDL keeps the lost release's button down and would drop the next press as a repeat.
            if (leftButtonBelievedHeld() && !leftButtonReallyHeld()) {
                dispatchAll(mouse.cancel(), dispatcher);
                mouse.swallowsNextPress();
            }
            break;
        default:
            break;
        }
    }
}

}  // namespace

SdlSession::SdlSession(Application& app, const LaunchOptions& options, InputScript script, InputDriver* driver)
    : app_(app),
      options_(options),
      player_(std::move(script)),
      driver_(driver),
      mouse_(options.windowSize),
      screenshotPending_(!options.screenshotFile.empty())
{
}

std::unique_ptr<SdlSession> SdlSession::start(Application& app, const LaunchOptions& options, InputScript script,
                                              InputDriver* driver)
{
    tuneAllocatorForFrameLoop();
    std::unique_ptr<SdlSession> session(new SdlSession(app, options, std::move(script), driver));
    // The touches themselves are the game's fingers; SDL's mouse copies of them would be a second finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "dunedig: cannot start the window system (%s); try --headless\n", SDL_GetError());
        return nullptr;
    }
    session->sdlStarted_ = true;
    int width = static_cast<int>(options.windowSize.width);
    int height = static_cast<int>(options.windowSize.height);
    std::string error;
    session->context_ = SdlGraphicsContext::create("dunedig", width, height, app.initGLContextAttrs(), error);
    session->renderer_ = std::make_unique<Renderer>();
    if (!session->context_ || !session->renderer_->init(*session->context_)) {
        std::fprintf(stderr, "dunedig: cannot open a GL window (%s); try --headless\n", error.c_str());
        return nullptr;
    }
    session->director_ = Director::getInstance();
    session->director_->setWinSize(options.windowSize);
    session->director_->setRenderer(session->renderer_.get());
    SDL_AddEventWatch(&SdlSession::watchLifecycle, session.get());
    if (!app.applicationDidFinishLaunching()) return nullptr;
    session->lastFrame_ = Clock::monotonicSeconds();
    return session;
}

SdlSession::~SdlSession()
{
    if (sdlStarted_) SDL_DelEventWatch(&SdlSession::watchLifecycle, this);
    // Scenes hold GL textures and the renderer GL buffers: both go before the context.
    if (director_) Director::destroyInstance();
    renderer_.reset();
    context_.reset();
    if (sdlStarted_) SDL_Quit();
}

bool SdlSession::step()
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (director_->isEndRequested()) return false;

    frameStarted_ = Clock::monotonicSeconds();
    double dt = std::min(frameStarted_ - lastFrame_, kMaxFrameStep);
    lastFrame_ = frameStarted_;
    director_->mainLoop(static_cast<float>(dt));
    auto saveScreenshot = [&](const std::string& file) {
        if (!renderer_->readFrame().savePng(file)) {
            std::fprintf(stderr, "dunedig: cannot write the screenshot %s\n", file.c_str());
            status_ = 1;
        }
    };
    const double now = Clock::instance().gameTime();
    player_.playDue(now, saveScreenshot);
    if (driver_) driver_->afterFrame(now);
    if (options_.runFor && now >= *options_.runFor) director_->end();
    // --screenshot at its time, or else on the frame the run ends (by --run-for or a player),
    // as a headless run takes it; a window closed by hand ends before a frame and gets none.
    if (screenshotPending_ && (options_.screenshotAt ? now >= *options_.screenshotAt - 1e-6 : director_->isEndRequested())) {
        saveScreenshot(options_.screenshotFile);
        screenshotPending_ = false;
    }
    context_->present();
    return !director_->isEndRequested();
}

double SdlSession::timeToNextFrame() const
{
    return std::max(0.0, director_->getAnimationInterval() - (Clock::monotonicSeconds() - frameStarted_));
}

void SdlSession::handle(const SDL_Event& e)
{
    if (madeUpFromTouch(e)) return;
    EventDispatcher& dispatcher = *director_->getEventDispatcher();
    handleMouse(e, mouse_, dispatcher);
    handleFinger(e);
    if (e.type == SDL_QUIT) {
        director_->end();
    } else if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
        KeyCode key = keyCodeFromDesktopKey(e.key.keysym.sym);
        if (key != KeyCode::KEY_NONE && !e.key.repeat) dispatcher.dispatchKeyEvent(key, e.type == SDL_KEYDOWN);
    }
}

void SdlSession::handleFinger(const SDL_Event& e)
{
    TouchPhase phase;
    if (e.type == SDL_FINGERDOWN) {
        phase = TouchPhase::Began;
    } else if (e.type == SDL_FINGERMOTION) {
        phase = TouchPhase::Moved;
    } else if (e.type == SDL_FINGERUP) {
        phase = TouchPhase::Ended;
    } else {
        return;
    }
    // SDL gives the place as a fraction of the window, y down; the game counts pixels, y up.
    const Size2 window = options_.windowSize;
    TouchPoint point{kTouchFingerBase + e.tfinger.fingerId,
                     {e.tfinger.x * window.width, (1.f - e.tfinger.y) * window.height}};
    director_->getEventDispatcher()->dispatchTouchEvent(phase, point);
}

// Called as each event is queued, not when the frame loop polls it: a browser stops the
// frames of a hidden tab, and the game must still hear that it went to the background.
int SdlSession::watchLifecycle(void* session, SDL_Event* e)
{
    if (e->type != SDL_WINDOWEVENT) return 0;
    auto* self = static_cast<SdlSession*>(session);
    switch (e->window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: self->enterBackground(); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: self->enterForeground(); break;
    default: break;
    }
    return 0;
}

void SdlSession::enterBackground()
{
    if (background_) return;
    background_ = true;
    app_.applicationDidEnterBackground();
}

void SdlSession::enterForeground()
{
    if (!background_) return;
    background_ = false;
    app_.applicationWillEnterForeground();
    // The time away is no game time.
    lastFrame_ = Clock::monotonicSeconds();
}

}  // namespace engine
