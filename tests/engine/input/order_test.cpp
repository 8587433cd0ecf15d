#include "tests/engine/input/DispatchFixture.h"

namespace inputtest {
namespace {

// scene: C (z -1), P (z 0: R z -1, Q z 1), A (z 0), B (z 0), added in that order
// (C last). Drawn: C, scene, R, P, Q, A, B; heard front-most first.
TEST_F(DispatchTest, FixedNegativeThenFrontMostDrawnThenFixedPositive)
{
    Node* p = addNode(scene, 0);
    Node* r = addNode(p, -1);
    Node* q = addNode(p, 1);
    Node* a = addNode(scene, 0);
    Node* b = addNode(scene, 0);
    Node* c = addNode(scene, -1);
    b->setVisible(false);  // hidden nodes still hear; they decide themselves

    fixedAt(3, "f3", false);
    fixedAt(-1, "f-1", false);
    fixedAt(1, "f1", false);
    fixedAt(-2, "f-2", false);
    onNode(c, "C", false);
    onNode(scene, "S", false);
    onNode(r, "R", false);
    onNode(q, "Q", false);
    onNode(p, "P", false);
    onNode(a, "A1", false);
    onNode(a, "A2", false);  // same node: order of registration
    onNode(b, "B", false);

    touch(TouchPhase::Began);
    EXPECT_EQ(take(), "f-2:b f-1:b B:b A1:b A2:b Q:b P:b R:b S:b C:b f1:b f3:b");

    // The order follows the tree at each event.
    c->setLocalZOrder(9);  // now drawn last of all
    q->setLocalZOrder(-3);  // now behind its parent
    touch(TouchPhase::Cancelled);
    touch(TouchPhase::Began, 8);
    EXPECT_EQ(take(), "f-2:b f-1:b C:b B:b A1:b A2:b P:b R:b Q:b S:b f1:b f3:b");
}

TEST_F(DispatchTest, EqualZGoesByOrderOfArrivalAndReorderingTakesAFreshOne)
{
    Node* first = addNode(scene, 2);
    Node* second = addNode(scene, 2);
    onNode(first, "first", false);
    onNode(second, "second", false);
    tap(1);
    EXPECT_EQ(take(), "second:b first:b");

    scene->reorderChild(first, 2);  // same z, arrives again: now drawn after `second`
    tap(2);
    EXPECT_EQ(take(), "first:b second:b");
}

TEST_F(DispatchTest, SetPriorityMovesAFixedListenerAndRefusesTheRest)
{
    auto* low = fixedAt(1, "low", false);
    auto* high = fixedAt(2, "high", false);
    auto* graph = onNode(addNode(scene), "graph", false);

    EXPECT_TRUE(dispatcher->setPriority(high, -5));
    EXPECT_EQ(high->getFixedPriority(), -5);
    tap();
    EXPECT_EQ(take(), "high:b graph:b low:b");

    EXPECT_FALSE(dispatcher->setPriority(low, 0));
    EXPECT_FALSE(dispatcher->setPriority(graph, 4));
    dispatcher->removeEventListener(low);
    EXPECT_FALSE(dispatcher->setPriority(low, 4));
    EXPECT_FALSE(dispatcher->addEventListenerWithFixedPriority(EventListenerTouchOneByOne::create(), 0));
    EXPECT_FALSE(dispatcher->addEventListenerWithFixedPriority(high, 3));  // registered already
    EXPECT_FALSE(dispatcher->addEventListenerWithSceneGraphPriority(graph, scene));
    EXPECT_FALSE(dispatcher->addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne::create(), nullptr));
    tap();
    EXPECT_EQ(take(), "high:b graph:b");
}

// Listeners under a root that is not the one walked last (a scene swapped in
// by hand) are still found.
TEST_F(DispatchTest, ListenersFollowTheSceneThatIsRunning)
{
    onNode(addNode(scene), "old", false);
    tap(1);
    EXPECT_EQ(take(), "old:b");

    Scene* next = Scene::create();
    onNode(addNode(next), "new", false);
    Director::getInstance()->replaceScene(next);
    Director::getInstance()->mainLoop(1.f / 60.f);
    tap(2);
    EXPECT_EQ(take(), "new:b");
}

}  // namespace
}  // namespace inputtest
