#include "app/players/AutoPlayer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"

namespace dunedig {

namespace {

// A player looks at a page this long after its curtains have opened before it acts (and
// pictures it then, when asked to): entry animations have settled by then.
constexpr double kLookSeconds = 0.8;

std::string seconds(double s)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", s);
    return text;
}

}  // namespace

AutoPlayer::AutoPlayer(Settings settings)
    : settings_(std::move(settings)), hand_(kFingerSpeedShare * settings_.window.height)
{
}

void AutoPlayer::afterFrame(double now)
{
    if (done_) return;
    lastTime_ = now;
    hand_.play(now);
    if (watch_.look(now)) newPage(now);
    if (now - watch_.since() > settings_.pageBudget) {
        const std::string page = watch_.page() ? watch_.name() : std::string("the game");
        finish(now, page + " did not lead on within " + seconds(settings_.pageBudget) + " of game time: waiting for " +
                        waitingFor_);
        return;
    }
    if (!watch_.page()) return;
    if (!RunningPage::inputOn()) {
        inputOnSince_ = -1.0;
        waitingFor_ = "its curtains to open";
        return;
    }
    if (inputOnSince_ < 0.0) inputOnSince_ = now;
    if (!looked_) {
        if (now - inputOnSince_ < kLookSeconds) return;
        looked_ = true;
        shoot(watch_.name());
    }
    if (!hand_.idle()) return;

    const nlohmann::json page = watch_.describe();
    if (page.contains("unavailable")) {
        finish(now, "the page " + page.value("unavailable", std::string("?")) + " could not be opened");
        return;
    }
    if (watch_.name() == "MapPageLayer" && onMap(page, now)) {
        finish(now, "");
        return;
    }
    if (!play_) {
        finish(now, "no way through " + watch_.name() + " from what it describes: " + page.dump());
        return;
    }
    waitingFor_ = play_->next(PlayTurn{page, hand_, now, settings_.window});
    if (std::string extra = play_->takeShotRequest(); !extra.empty()) shoot(watch_.name() + "_" + extra);
}

void AutoPlayer::newPage(double now)
{
    inputOnSince_ = -1.0;
    looked_ = false;
    play_.reset();
    if (!watch_.page()) {
        waitingFor_ = "the next page";
        return;
    }
    waitingFor_ = "its curtains to open";
    play_ = playForPage(watch_.name(), watch_.describe());
}

bool AutoPlayer::onMap(const nlohmann::json& page, double now)
{
    std::vector<int> found;
    int total = 0;
    for (const nlohmann::json& trench : page["layout"].value("trenches", nlohmann::json::array())) {
        ++total;
        if (trench.value("found", false)) found.push_back(trench.value("site", 0));
    }
    if (!foundAtStart_) {
        foundAtStart_ = static_cast<int>(found.size());
    } else {
        for (int site : found) {
            if (std::find(found_.begin(), found_.end(), site) == found_.end()) siteTimes_.push_back({site, now - leftMapAt_});
        }
    }
    found_ = std::move(found);
    totalSites_ = total;
    // The time from here to the next visit is the next site's.
    leftMapAt_ = now;
    const int foundHere = static_cast<int>(found_.size()) - *foundAtStart_;
    // A map that shows no trench at all has not been played through: the player waits on it.
    if (total == 0) return false;
    return static_cast<int>(found_.size()) == total || (settings_.sites && foundHere >= *settings_.sites);
}

void AutoPlayer::shoot(const std::string& name)
{
    if (settings_.shotsDir.empty() || !engine::Director::hasInstance()) return;
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    if (!renderer) return;
    char file[64];
    std::snprintf(file, sizeof file, "%03d_", ++shots_);
    const std::string path = (std::filesystem::path(settings_.shotsDir) / (file + name + ".png")).string();
    if (renderer->readFrame().savePng(path)) {
        std::printf("%s\n", path.c_str());
    } else {
        std::fprintf(stderr, "dunedig: cannot write the picture %s\n", path.c_str());
    }
}

void AutoPlayer::finish(double now, std::string failure)
{
    done_ = true;
    endTime_ = now;
    failure_ = std::move(failure);
    liveAtEnd_ = countLiveObjects();
    if (engine::Director::hasInstance()) engine::Director::getInstance()->end();
}

std::string AutoPlayer::summary() const
{
    const int here = foundAtStart_ ? static_cast<int>(found_.size()) - *foundAtStart_ : 0;
    std::string line = "autoplay: " + std::to_string(found_.size()) + " of " + std::to_string(totalSites_) +
                       " sites found (" + std::to_string(here) + " in this run) in " +
                       seconds(done_ ? endTime_ : lastTime_) + " of game time with " + std::to_string(taps()) + " taps";
    if (!done_) line += "; stopped before the end, on " + (watch_.page() ? watch_.name() : "no page") + " waiting for " + waitingFor_;
    if (!failure_.empty()) line += "; held up: " + failure_;
    return line;
}

}  // namespace dunedig
