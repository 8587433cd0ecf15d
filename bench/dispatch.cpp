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
// usage: bench_dispatch [--frames F] [--listeners N]
// Prints the median, 90th percentile and maximum time per frame and the
// median of each phase, in microseconds.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

struct Setup {
    const char* name;
    bool nested;
    bool lastClaims;
    bool hitTest;
    bool listenerOnEveryNode;
};

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    return values[index];
}

void run(const Setup& setup, int frames, int listeners)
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

    std::vector<double> frame, began, moved, ended;
    for (int f = -frames / 10; f < frames; ++f) {  // the first tenth warms up
        TouchPoint point{1, {500.f, 300.f}};
        auto t0 = Clock::now();
        dispatcher->dispatchTouchEvent(TouchPhase::Began, point);
        auto t1 = Clock::now();
        point.location = {510.f, 305.f};
        dispatcher->dispatchTouchEvent(TouchPhase::Moved, point);
        auto t2 = Clock::now();
        dispatcher->dispatchTouchEvent(TouchPhase::Ended, point);
        auto t3 = Clock::now();
        if (f < 0) continue;
        frame.push_back(micros(t3 - t0));
        began.push_back(micros(t1 - t0));
        moved.push_back(micros(t2 - t1));
        ended.push_back(micros(t3 - t2));
    }
    std::printf("%-34s frame median %8.1f us  p90 %8.1f  max %8.1f | began %8.1f  moved %6.2f  ended %6.2f  (%ld calls)\n",
                setup.name, percentile(frame, 0.5), percentile(frame, 0.9), percentile(frame, 1.0),
                percentile(began, 0.5), percentile(moved, 0.5), percentile(ended, 0.5), heard);
    Director::destroyInstance();
}

}  // namespace

int main(int argc, char** argv)
{
    int frames = 2000;
    int listeners = 1000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--listeners") == 0) listeners = std::max(1, std::atoi(argv[i + 1]));
    }
    std::printf("%d listeners, %d frames (began + moved + ended of one finger)\n", listeners, frames);
    const Setup setups[] = {
        {"flat, empty, back-most claims", false, true, false, true},
        {"flat, empty, none claims", false, false, false, true},
        {"flat, hit test, back-most claims", false, true, true, true},
        {"nested, hit test, back-most claims", true, true, true, true},
        {"walk: N nodes, one listener", false, true, false, false},
    };
    for (const Setup& setup : setups) run(setup, frames, listeners);
    return 0;
}
