#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/NotificationCenter.h"

namespace {

using engine::NotificationCenter;

class NotificationCenterTest : public ::testing::Test {
protected:
    void TearDown() override { centre.clear(); }
    NotificationCenter& centre = NotificationCenter::getInstance();
    int a = 0, b = 0, c = 0;
};

TEST_F(NotificationCenterTest, PostReachesObserversOfThatNameInOrderWithPayload)
{
    std::vector<std::string> calls;
    int payload = 7;
    centre.addObserver(&a, "NOTIFY_X", [&](void* p) { calls.push_back("a" + std::to_string(*static_cast<int*>(p))); });
    centre.addObserver(&b, "NOTIFY_X", [&](void*) { calls.push_back("b"); });
    centre.addObserver(&b, "NOTIFY_X", [&](void*) { calls.push_back("duplicate"); });
    centre.addObserver(&c, "NOTIFY_Y", [&](void*) { calls.push_back("c"); });
    centre.postNotification("NOTIFY_X", &payload);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b"}));
}

TEST_F(NotificationCenterTest, RemovalInsideAPostIsHonouredAtOnce)
{
    std::vector<std::string> calls;
    centre.addObserver(&a, "N", [&](void*) {
        calls.push_back("a");
        centre.removeAllObservers(&a);  // itself
        centre.removeObserver(&b, "N");  // a later observer of the same post
    });
    centre.addObserver(&b, "N", [&](void*) { calls.push_back("b"); });
    centre.addObserver(&c, "N", [&](void*) {
        calls.push_back("c");
        centre.addObserver(&a, "N", [&](void*) { calls.push_back("a-again"); });
    });
    centre.postNotification("N");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    calls.clear();
    centre.postNotification("N");
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "a-again"}));
    EXPECT_EQ(centre.removeAllObservers(&c), 1u);
    EXPECT_FALSE(centre.hasObserver(&c, "N"));
}

}  // namespace
