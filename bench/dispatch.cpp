// Times touch dispatch through many scene-graph listeners.
//
// A running scene holds N nodes (flat under one layer, or nested 10 deep in
// groups) with one one-by-one listener each. One frame is one finger going
// through began, moved and ended. In the "claim" cases only the listener
// heard last (the back-most node) claims, so the began is offered to all N
// and the moved and ended go to that one; in "none" nobody claims. "hit test"
// callbacks convert the point into the node's space and test its box, as
// touch objects do; "empty" callbacks only count. "walk" has N nodes and a
// single listener, to show what ordering by the tree costs on its own.
//
// Google Benchmark times one frame (began + moved + ended of one finger) with 1,000
// listeners, five repetitions of each setup, with their median, mean and spread.
//
// usage: bench_dispatch [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

struct Setup {
    const char* name;
    bool nested;
    bool lastClaims;
    bool hitTest;
    bool listenerOnEveryNode;
};

constexpr int kListeners = 1000;

const Setup kSetups[] = {
    {"flat, empty, back-most claims", false, true, false, true},
    {"flat, empty, none claims", false, false, false, true},
    {"flat, hit test, back-most claims", false, true, true, true},
    {"nested, hit test, back-most claims", true, true, true, true},
    {"walk: N nodes, one listener", false, true, false, false},
};

void dispatchFrame(benchmark::State& state, const Setup& setup, int listeners)
{
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    director->runWithScene(scene);
    EventDispatcher* dispatcher = director->getEventDispatcher();

    long heard = 0;
    std::vector<Node*> nodes;
    Node* group = layer;
    for (int i = 0; i < listeners; ++i) {
        if (setup.nested && i % 100 == 0) {  // 10 levels of 100 siblings
            Node* next = Node::create();
            group->addChild(next, i % 3 - 1);
            group = next;
        }
        Node* node = Node::create();
        node->setContentSize({40.f, 40.f});
        node->setPosition(static_cast<float>(i % 25) * 40.f, static_cast<float>(i / 25 % 19) * 40.f);
        group->addChild(node, i % 5);
        nodes.push_back(node);
    }
    // Heard last: the node drawn first, i.e. the lowest z under the outermost group, earliest added.
    Node* backMost = nodes.front();
    for (Node* node : nodes) {
        if (!setup.listenerOnEveryNode && node != backMost) continue;
        auto* listener = EventListenerTouchOneByOne::create();
        bool claims = setup.lastClaims && node == backMost;
        if (setup.hitTest) {
            listener->onTouchBegan = [node, claims, &heard](Touch* touch, Event*) {
                Point2 local = node->convertToNodeSpace(touch->getLocation());
                Size2 size = node->getContentSize();
                bool inside = Rect2{0.f, 0.f, size.width, size.height}.containsPoint(local);
                heard += inside ? 2 : 1;
                return claims;
            };
        } else {
            listener->onTouchBegan = [claims, &heard](Touch*, Event*) {
                ++heard;
                return claims;
            };
        }
        listener->onTouchMoved = [&heard](Touch*, Event*) { ++heard; };
        listener->onTouchEnded = [&heard](Touch*, Event*) { ++heard; };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    }
    AutoreleasePool::instance().drain();

    for (auto _ : state) {
        TouchPoint point{1, {500.f, 300.f}};
        dispatcher->dispatchTouchEvent(TouchPhase::Began, point);
        point.location = {510.f, 305.f};
        dispatcher->dispatchTouchEvent(TouchPhase::Moved, point);
        dispatcher->dispatchTouchEvent(TouchPhase::Ended, point);
    }
    state.counters["calls_per_frame"] = double(heard) / double(state.iterations());
    Director::destroyInstance();
}

}  // namespace

int main(int argc, char** argv)
{
    for (const Setup& setup : kSetups) {
        benchmark::RegisterBenchmark(setup.name, dispatchFrame, setup, kListeners)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
