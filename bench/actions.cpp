// Frame cost of the action manager with 10,000 running actions, one per
// node on a running scene: endless rotations, eased back-and-forth moves and
// elastic/bounce scale pulses. Google Benchmark times ActionManager::update for one
// frame of 1/60 s, and the director's whole frame loop; five repetitions each, with
// their median, mean and spread.
//   bench_actions [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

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

/// A running scene of kNodes nodes with one action each, made on first use and kept.
Director& actionScene()
{
    static Director* director = [] {
        Director* d = Director::getInstance();
        Scene* scene = Scene::create();
        d->runWithScene(scene);
        for (int i = 0; i < kNodes; ++i) {
            Node* node = Node::create();
            node->setPosition(static_cast<float>(i % 100) * 10.f, static_cast<float>(i / 100) * 7.f);
            scene->addChild(node);
            node->runAction(actionFor(i));
        }
        for (int i = 0; i < 60; ++i) d->mainLoop(kDt);  // warm-up, and drains the creation garbage
        return d;
    }();
    return *director;
}

void ActionManagerUpdate(benchmark::State& state)
{
    ActionManager* manager = actionScene().getActionManager();
    for (auto _ : state) manager->update(kDt);
    state.counters["actions"] = double(manager->getNumberOfRunningActions());
}

void DirectorFrame(benchmark::State& state)
{
    Director& director = actionScene();
    for (auto _ : state) director.mainLoop(kDt);
}

BENCHMARK(ActionManagerUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(DirectorFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Director::destroyInstance();
    return 0;
}
