#include "tests/engine/input/DispatchFixture.h"

namespace inputtest {
namespace {

TEST_F(DispatchTest, ListenerSleepsWhileItsNodeIsNotRunning)
{
    RefPtr<Node> node = Node::create();
    onNode(node.get(), "n", true);
    tap(1);
    EXPECT_EQ(take(), "");

    scene->addChild(node.get());
    tap(2);
    EXPECT_EQ(take(), "n:b n:m n:e");

    node->removeFromParentAndCleanup(false);  // kept for later: listeners stay, asleep
    tap(3);
    EXPECT_EQ(take(), "");

    scene->addChild(node.get());
    tap(4);
    EXPECT_EQ(take(), "n:b n:m n:e");
}

// A dragged piece moves to another parent while the finger is down: its
// claim survives the exit and re-entry.
TEST_F(DispatchTest, ClaimSurvivesMovingTheNodeToAnotherParent)
{
    RefPtr<Node> piece = addNode(scene);
    Node* figure = addNode(scene);
    onNode(piece.get(), "piece", true, true);
    touch(TouchPhase::Began);
    piece->removeFromParentAndCleanup(false);
    touch(TouchPhase::Moved);  // asleep meanwhile
    figure->addChild(piece.get());
    touch(TouchPhase::Ended);
    EXPECT_EQ(take(), "piece:b piece:e");
}

TEST_F(DispatchTest, PauseResumeAndRemoveReachDescendantsOnlyWhenRecursive)
{
    Node* parent = addNode(scene, 0);
    Node* child = addNode(parent, 1);
    Node* grandchild = addNode(child, 1);
    auto* lp = onNode(parent, "p", false);
    auto* lc = onNode(child, "c", false);
    auto* lg = onNode(grandchild, "g", false);
    Node* other = addNode(scene, -1);
    onNode(other, "o", false);

    dispatcher->pauseEventListenersForTarget(parent, true);
    tap(1);
    EXPECT_EQ(take(), "o:b");
    EXPECT_TRUE(lg->isPaused());

    dispatcher->resumeEventListenersForTarget(parent, false);
    tap(2);
    EXPECT_EQ(take(), "p:b o:b");

    dispatcher->resumeEventListenersForTarget(parent, true);
    tap(3);
    EXPECT_EQ(take(), "g:b c:b p:b o:b");

    dispatcher->removeEventListenersForTarget(child, false);
    tap(4);
    EXPECT_EQ(take(), "g:b p:b o:b");

    dispatcher->removeEventListenersForTarget(parent, true);
    tap(5);
    EXPECT_EQ(take(), "o:b");
    EXPECT_FALSE(lp->isRegistered());
    EXPECT_FALSE(lc->isRegistered());
    EXPECT_FALSE(lg->isRegistered());
    EXPECT_EQ(lg->getSceneGraphNode(), nullptr);
}

TEST_F(DispatchTest, ListenerDisabledAloneIsSkippedButKeepsItsClaim)
{
    auto* a = onNode(addNode(scene), "a", true);
    touch(TouchPhase::Began);
    a->setEnabled(false);
    touch(TouchPhase::Moved);
    a->setEnabled(true);
    touch(TouchPhase::Ended);
    tap(9);
    EXPECT_EQ(take(), "a:b a:e a:b a:m a:e");
}

TEST_F(DispatchTest, RemovingListenersInsideACallback)
{
    Node* n = addNode(scene);
    EventListenerTouchOneByOne* second = nullptr;
    auto* first = fixedAt(-1, "first", false);
    first->onTouchBegan = [&, first](Touch*, Event*) {
        note("first:b");
        dispatcher->removeEventListener(first);   // itself
        dispatcher->removeEventListener(second);  // the next in line
        fixedAt(-2, "added", false);              // heard from the next event on
        return true;                              // a removed listener claims nothing
    };
    second = onNode(n, "second", true);
    onNode(addNode(scene, -1), "third", true);
    touch(TouchPhase::Began, 1);
    touch(TouchPhase::Ended, 1);
    EXPECT_EQ(take(), "first:b third:b third:e");
    tap(2);
    EXPECT_EQ(take(), "added:b third:b third:m third:e");

    // A claimer removed by an earlier claimer hears nothing more.
    dispatcher->removeAllEventListeners();
    auto* late = fixedAt(2, "late", true);
    auto* early = fixedAt(1, "early", true);
    early->onTouchMoved = [&, late](Touch*, Event*) {
        note("early:m");
        dispatcher->removeEventListener(late);
    };
    tap(3);
    EXPECT_EQ(take(), "early:b late:b early:m early:e");
}

TEST_F(DispatchTest, RemovedListenerIsFreedOnceNoOneHoldsIt)
{
    long before = Ref::liveCount();
    auto* listener = onNode(addNode(scene), "n", false);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(listener->getReferenceCount(), 1u);  // the dispatcher's
    dispatcher->removeEventListener(listener);
    EXPECT_EQ(Ref::liveCount(), before + 1);  // the node is left
}

// The node (and with it the only owner of its listener besides the
// dispatcher) dies inside its own callback.
TEST_F(DispatchTest, NodeDeletedInsideItsOwnCallback)
{
    Node* doomed = addNode(scene, 1);
    long nodes = Node::liveNodeCount();
    auto* listener = onNode(doomed, "doomed", true, true);
    listener->onTouchBegan = [&, doomed](Touch*, Event*) {
        note("doomed:b");
        doomed->removeFromParent();
        return true;
    };
    onNode(addNode(scene, 0), "below", true);
    AutoreleasePool::instance().drain();

    touch(TouchPhase::Began);
    EXPECT_EQ(Node::liveNodeCount(), nodes);  // one gone, one added
    touch(TouchPhase::Ended);
    EXPECT_EQ(take(), "doomed:b below:b below:e");

    // The same while it holds a claim: dies in its moved callback.
    Node* holder = addNode(scene, 2);
    auto* claim = onNode(holder, "holder", true, true);
    claim->onTouchMoved = [&, holder](Touch*, Event*) {
        note("holder:m");
        holder->removeFromParent();
    };
    AutoreleasePool::instance().drain();
    tap(8);
    EXPECT_EQ(take(), "holder:b holder:m");
}

// A touch callback dispatches a key whose listener deletes the touch
// listener's node: the outer dispatch must still be able to finish.
TEST_F(DispatchTest, NestedDispatchDeletingTheOuterListenersNode)
{
    Node* button = addNode(scene, 1);
    auto* touchListener = onNode(button, "button", true, true);
    touchListener->onTouchBegan = [this](Touch*, Event*) {
        note("button:b");
        dispatcher->dispatchKeyEvent(KeyCode::KEY_BACK, false);
        return true;
    };
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this, button](KeyCode, Event*) {
        note("key");
        button->removeFromParent();
    };
    dispatcher->addEventListenerWithFixedPriority(keys, 1);
    onNode(addNode(scene, 0), "below", false);
    AutoreleasePool::instance().drain();

    tap();
    EXPECT_EQ(take(), "button:b key below:b");
}

TEST_F(DispatchTest, DirectorTeardownLeavesRetainedListenersUnregistered)
{
    RefPtr<EventListenerTouchOneByOne> kept = fixedAt(1, "kept", true);
    RefPtr<EventListenerTouchOneByOne> bound = onNode(addNode(scene), "bound", true);
    touch(TouchPhase::Began);
    Director::destroyInstance();
    EXPECT_FALSE(kept->isRegistered());
    EXPECT_FALSE(bound->isRegistered());
    EXPECT_EQ(bound->getSceneGraphNode(), nullptr);
}

}  // namespace
}  // namespace inputtest
