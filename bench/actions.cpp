// Frame cost of the action manager with 10,000 running actions, one per
// node on a running scene: endless rotations, eased back-and-forth moves and
// elastic/bounce scale pulses. Prints median, 95th percentile and mean of
// ActionManager::update per frame, and of the whole frame loop.
//   bench_actions [frames]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kNodes = 10000;
constexpr float kDt = 1.f / 60.f;

Action* actionFor(int i)
{
    switch (i % 10) {
    case 0: case 1: case 2: case 3:
        return RepeatForever::create(RotateBy::create(2.f, 360.f));
    case 4: case 5: case 6:
        return RepeatForever::create(Sequence::create(EaseInOut::create(MoveBy::create(1.f, {50.f, 0.f}), 2.f),
                                                      EaseInOut::create(MoveBy::create(1.f, {-50.f, 0.f}), 2.f)));
    default:
        return RepeatForever::create(Sequence::create(EaseElasticOut::create(ScaleTo::create(0.5f, 1.2f)),
                                                      EaseBounceOut::create(ScaleTo::create(0.5f, 1.f)),
                                                      DelayTime::create(0.2f)));
    }
}

struct Stats {
    double median, p95, mean;
};

Stats summarise(std::vector<double> micros)
{
    std::sort(micros.begin(), micros.end());
    double sum = 0;
    for (double m : micros) sum += m;
    return {micros[micros.size() / 2], micros[micros.size() * 95 / 100], sum / static_cast<double>(micros.size())};
}

double microsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 2000;
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i % 100) * 10.f, static_cast<float>(i / 100) * 7.f);
        scene->addChild(node);
        node->runAction(actionFor(i));
    }
    ActionManager* manager = director->getActionManager();
    for (int i = 0; i < 60; ++i) director->mainLoop(kDt);  // warm-up, and drains the creation garbage

    std::vector<double> update, loop;
    update.reserve(static_cast<std::size_t>(frames));
    loop.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        manager->update(kDt);
        update.push_back(microsSince(start));
    }
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        director->mainLoop(kDt);
        loop.push_back(microsSince(start));
    }
    const Stats u = summarise(update);
    const Stats l = summarise(loop);
    std::printf("actions running: %zu on %d nodes, %d frames\n", manager->getNumberOfRunningActions(), kNodes, frames);
    std::printf("ActionManager::update  median %.1f us  p95 %.1f us  mean %.1f us\n", u.median, u.p95, u.mean);
    std::printf("Director::mainLoop     median %.1f us  p95 %.1f us  mean %.1f us\n", l.median, l.p95, l.mean);
    Director::destroyInstance();
    return 0;
}
