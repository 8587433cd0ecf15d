// Pure logic: a node's layout rectangle is where it covers the window, through
// its parents' transforms, anchor, scale and rotation.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "framework/services/TraceLayout.h"

namespace {

TEST(TraceLayout, RectangleInWindowPixelsThroughTheParents)
{
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    engine::Node* child = engine::Node::create();
    parent->addChild(child);
    parent->setPosition(engine::Point2(100.f, 50.f));
    parent->setScale(2.f);
    child->setContentSize(engine::Size2(40.f, 20.f));
    child->setAnchorPoint(engine::Point2(0.5f, 0.5f));
    child->setPosition(engine::Point2(10.f, 10.f));

    EXPECT_EQ(dunedig::traceRect(*child), nlohmann::json::array({80.f, 50.f, 80.f, 40.f}));

    child->setRotation(90.f);
    const engine::Rect2 turned = dunedig::windowRect(*child);
    EXPECT_NEAR(turned.origin.x, 100.f, 1e-3f);
    EXPECT_NEAR(turned.origin.y, 30.f, 1e-3f);
    EXPECT_NEAR(turned.size.width, 40.f, 1e-3f);
    EXPECT_NEAR(turned.size.height, 80.f, 1e-3f);
    // No director drains the pool here.
    engine::AutoreleasePool::instance().drain();
}

TEST(TraceLayout, BoxesReadBackAsRectanglesAndAnythingElseAsNone)
{
    const engine::Rect2 box(80.f, 50.f, 80.f, 40.f);
    EXPECT_EQ(dunedig::rectFromTrace(dunedig::traceRect(box)), box);
    for (const char* text : {"null", "[1, 2, 3]", "[1, 2, 3, \"4\"]", "{\"x\": 1}", "[1, 2, 3, 4, 5]"}) {
        EXPECT_FALSE(dunedig::rectFromTrace(nlohmann::json::parse(text))) << text;
    }
    EXPECT_FALSE(dunedig::rectFromTrace(nlohmann::json::array({1.0, 2.0, 3.0, std::nan("")})));
}

}  // namespace
