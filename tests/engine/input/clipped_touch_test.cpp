// A node inside a clipping ancestor hears a touch only where the ancestor shows it.
#include "engine/scene/ClippingNode.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/input/DispatchFixture.h"

namespace inputtest {
namespace {

/// A node of `size` with its lower-left corner at `at` in its parent.
Node* box(Node* parent, Point2 at, Size2 size)
{
    Node* node = Node::create();
    node->setContentSize(size);
    node->setPosition(at);
    parent->addChild(node);
    return node;
}

class ClippedTouchTest : public DispatchTest {
protected:
    /// Began and Ended of one finger at `at`; what was heard.
    std::string tapAt(Point2 at)
    {
        touch(TouchPhase::Began, 1, at);
        touch(TouchPhase::Ended, 1, at);
        return take();
    }
};

TEST_F(ClippedTouchTest, AButtonHalfOutOfAScrollViewTakesTouchesOnlyOnItsVisibleHalf)
{
    // A 200 x 100 view at (100, 100); the content's button straddles its lower edge.
    ScrollView* view = ScrollView::create({200.f, 100.f});
    view->setPosition(100.f, 100.f);
    scene->addChild(view);
    Node* button = box(view, {50.f, -40.f}, {100.f, 80.f});  // window y 60..140, visible above 100
    onNode(button, "button", true, true);
    onNode(scene, "page", true);

    EXPECT_EQ(tapAt({200.f, 120.f}), "button:b button:e") << "the visible half";
    EXPECT_EQ(tapAt({200.f, 80.f}), "page:b page:e") << "the cut-away half: the touch goes past it";

    // Scrolled into view, the same half takes touches again; without clipping it always does.
    view->setContentOffset({0.f, 50.f});
    EXPECT_EQ(tapAt({200.f, 130.f}), "button:b button:e");
    view->setContentOffset({0.f, 0.f});

    // A listener at a fixed priority (a modal panel's button) is clipped by the node it names.
    Node* lifted = box(view, {50.f, -40.f}, {100.f, 80.f});
    auto* fixed = fixedAt(-5, "lifted", true, true);
    dispatcher->removeEventListener(fixed);
    dispatcher->addEventListenerWithFixedPriority(fixed, -5, lifted);
    EXPECT_EQ(tapAt({200.f, 120.f}), "lifted:b lifted:e");
    EXPECT_EQ(tapAt({200.f, 80.f}), "page:b page:e");
    dispatcher->removeEventListener(fixed);

    view->setClippingToBounds(false);
    EXPECT_EQ(tapAt({200.f, 80.f}), "button:b button:e");
}

TEST_F(ClippedTouchTest, ClippingNodesHideTheirChildrenOutsideTheStencilAndEverywhereWithoutOne)
{
    Node* stencil = Node::create();
    stencil->setContentSize({50.f, 50.f});
    stencil->setPosition(100.f, 100.f);
    ClippingNode* clip = ClippingNode::create(stencil);
    scene->addChild(clip);
    Node* inner = box(clip, {80.f, 80.f}, {100.f, 100.f});
    onNode(inner, "inner", true, true);
    onNode(scene, "page", true);

    EXPECT_EQ(tapAt({120.f, 120.f}), "inner:b inner:e") << "inside the stencil";
    EXPECT_EQ(tapAt({90.f, 90.f}), "page:b page:e") << "on the node, outside the stencil";

    // Nested: a scroll view inside the clipping node is clipped by both.
    ScrollView* view = ScrollView::create({40.f, 40.f});
    view->setPosition(130.f, 130.f);
    clip->addChild(view);
    Node* deep = box(view, {0.f, 0.f}, {40.f, 40.f});
    onNode(deep, "deep", true, true);
    EXPECT_EQ(tapAt({140.f, 140.f}), "deep:b deep:e");
    EXPECT_EQ(tapAt({160.f, 160.f}), "page:b page:e") << "in the view, outside the stencil";

    clip->setInverted(true);
    EXPECT_EQ(tapAt({90.f, 90.f}), "inner:b inner:e") << "an inverted stencil shows what lies around it";
    clip->setInverted(false);
    clip->setStencil(nullptr);
    EXPECT_EQ(tapAt({120.f, 120.f}), "page:b page:e") << "no stencil shows nothing";
}

}  // namespace
}  // namespace inputtest
