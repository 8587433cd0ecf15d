#include "app/players/MonkeyPlayer.h"

#include <cmath>
#include <cstdio>

#include "app/players/PagePlay.h"
#include "engine/runtime/Director.h"

namespace dunedig {

namespace {

// The share of each kind of event, out of 1000; what is left over is the menu key.
constexpr uint32_t kTaps = 450, kDrags = 200, kHolds = 100, kPinches = 100, kBackKeys = 130;

}  // namespace

MonkeyPlayer::MonkeyPlayer(engine::Size2 window, long events, uint64_t seed)
    // Its own stream: the game's draws stay what the seed makes them.
    : window_(window), events_(events), random_(seed ^ 0x6d6f6e6b6579ull), hand_(kFingerSpeedShare * window.height)
{
}

void MonkeyPlayer::afterFrame(double now)
{
    if (done_) return;
    lastTime_ = now;
    hand_.play(now);
    if (watch_.look(now) && watch_.page()) ++visited_[watch_.name()];
    if (!hand_.idle()) return;
    if (sent_ >= events_) {
        done_ = true;
        liveAtEnd_ = countLiveObjects();
        if (engine::Director::hasInstance()) engine::Director::getInstance()->end();
        return;
    }
    sendOne();
}

engine::Point2 MonkeyPlayer::anywhere()
{
    return {random_.between(0.f, window_.width), random_.between(0.f, window_.height)};
}

std::optional<engine::Rect2> MonkeyPlayer::quitYes() const
{
    if (!watch_.page()) return std::nullopt;
    const nlohmann::json layout = watch_.describe().value("layout", nlohmann::json::object());
    const nlohmann::json box = layout.value("quitBox", nlohmann::json());
    const auto yes = box.is_object() ? boxOf(box, "yes") : std::nullopt;
    if (!yes) return std::nullopt;
    const float margin = 0.05f * window_.height;
    return engine::Rect2(yes->origin.x - margin, yes->origin.y - margin, yes->size.width + 2.f * margin,
                         yes->size.height + 2.f * margin);
}

engine::Point2 MonkeyPlayer::safePoint()
{
    engine::Point2 at = anywhere();
    for (int tries = 0; tries < 20 && !safe(at); ++tries) at = anywhere();
    // Twenty misses: the box covers nearly everything; its corner stays clear of the button.
    return safe(at) ? at : engine::Point2{1.f, 1.f};
}

void MonkeyPlayer::sendOne()
{
    // While the quit box slides, its "yes" is not where it will be: the monkey looks on.
    const std::optional<engine::Rect2> yes = quitYes();
    if (yes && (!avoid_ || !(*avoid_ == *yes))) {
        avoid_ = yes;
        hand_.wait(0.2);
        return;
    }
    avoid_ = yes;
    ++sent_;
    const uint32_t kind = random_.below(1000);
    const float H = window_.height;
    if (kind < kTaps) {
        hand_.tap(safePoint());
    } else if (kind < kTaps + kDrags) {
        // Two to four points: a swipe, a rub, a scribble.
        std::vector<engine::Point2> path{safePoint()};
        const int turns = 1 + static_cast<int>(random_.below(3));
        for (int i = 0; i < turns; ++i) path.push_back(safePoint());
        hand_.drag(path, random_.between(0.2f, 1.f) * hand_.fingerSpeed());
    } else if (kind < kTaps + kDrags + kHolds) {
        hand_.hold(safePoint(), random_.between(0.3f, 2.5f));
    } else if (kind < kTaps + kDrags + kHolds + kPinches) {
        const engine::Point2 centre = safePoint();
        const float from = random_.between(0.1f, 0.6f) * H;
        const float to = random_.between(0.1f, 0.6f) * H;
        const float angle = random_.between(0.f, 3.1416f);
        const engine::Point2 along{std::cos(angle) / 2.f, std::sin(angle) / 2.f};
        bool clear = true;
        for (float apart : {from, to}) {
            for (float side : {-1.f, 1.f}) {
                clear = clear && safe({centre.x + side * along.x * apart, centre.y + side * along.y * apart});
            }
        }
        if (clear) {
            hand_.pinch(centre, angle, from, to, random_.between(0.2f, 1.0f));
        } else {
            hand_.tap(centre);
        }
    } else if (kind < kTaps + kDrags + kHolds + kPinches + kBackKeys) {
        hand_.key(engine::KeyCode::KEY_BACK);
    } else {
        hand_.key(engine::KeyCode::KEY_MENU);
    }
    // A child's pause between two touches: mostly short, now and then a longer look.
    hand_.wait(random_.below(10) == 0 ? random_.between(1.f, 4.f) : random_.between(0.f, 0.4f));
}

std::string MonkeyPlayer::summary() const
{
    char head[160];
    std::snprintf(head, sizeof head, "monkey: %ld events sent (%ld touches, %ld keys) in %.1f s of game time; pages visited:",
                  sent_, hand_.touches(), hand_.keys(), lastTime_);
    std::string line = head;
    for (const auto& [name, times] : visited_) line += " " + name + " " + std::to_string(times);
    return line;
}

}  // namespace dunedig
