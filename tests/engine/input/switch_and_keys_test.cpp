#include <SDL_keycode.h>

#include "tests/engine/input/DispatchFixture.h"

namespace inputtest {
namespace {

TEST_F(DispatchTest, SwitchedOffDispatcherDropsTouchesInProgress)
{
    onNode(addNode(scene), "n", true);
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesMoved = [this](const std::vector<Touch*>&, Event*) { note("all:m"); };
    all->onTouchesEnded = [this](const std::vector<Touch*>&, Event*) { note("all:e"); };
    dispatcher->addEventListenerWithFixedPriority(all, 1);

    touch(TouchPhase::Began, 1);
    dispatcher->setEnabled(false);
    touch(TouchPhase::Moved, 1);
    touch(TouchPhase::Began, 2);  // lands while off
    dispatcher->setEnabled(true);
    touch(TouchPhase::Moved, 1);
    touch(TouchPhase::Ended, 1);
    touch(TouchPhase::Moved, 2);
    touch(TouchPhase::Ended, 2);
    EXPECT_EQ(take(), "n:b");
    EXPECT_EQ(dispatcher->getActiveTouchCount(), 0u);

    tap(3);
    EXPECT_EQ(take(), "n:b n:m all:m n:e all:e");
}

TEST_F(DispatchTest, SwitchingOffInsideACallbackStopsTheEvent)
{
    auto* front = fixedAt(-1, "front", false);
    front->onTouchBegan = [this](Touch*, Event*) {
        note("front:b");
        dispatcher->setEnabled(false);
        return true;
    };
    onNode(addNode(scene), "back", true);
    tap(1);
    dispatcher->setEnabled(true);
    tap(2);
    EXPECT_EQ(take(), "front:b front:b");
}

TEST_F(DispatchTest, BackKeyGoesToKeyboardListenersInOrderUntilStopped)
{
    Node* page = addNode(scene, 0);
    Node* box = addNode(scene, 5);
    std::string heard;
    auto keyboard = [&heard](const std::string& name, bool stops) {
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyPressed = [&heard, name](KeyCode key, Event*) {
            heard += name + (key == KeyCode::KEY_BACK ? ":back-down " : ":other-down ");
        };
        listener->onKeyReleased = [&heard, name, stops](KeyCode key, Event* event) {
            heard += name + (key == KeyCode::KEY_BACK ? ":back-up " : ":other-up ");
            if (stops) event->stopPropagation();
        };
        return listener;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keyboard("page", false), page);
    auto* boxKeys = keyboard("box", true);
    dispatcher->addEventListenerWithSceneGraphPriority(boxKeys, box);
    dispatcher->addEventListenerWithFixedPriority(keyboard("late", false), 1);

    dispatcher->dispatchKeyEvent(KeyCode::KEY_BACK, true);
    dispatcher->dispatchKeyEvent(KeyCode::KEY_BACK, false);
    EXPECT_EQ(heard, "box:back-down page:back-down late:back-down box:back-up ");

    heard.clear();
    dispatcher->removeEventListener(boxKeys);
    dispatcher->dispatchKeyEvent(KeyCode::KEY_MENU, false);
    dispatcher->setEnabled(false);
    dispatcher->dispatchKeyEvent(KeyCode::KEY_BACK, false);
    EXPECT_EQ(heard, "page:other-up late:other-up ");
}

TEST(KeyCodes, DesktopEscapeAndBackspaceAreTheBackKey)
{
    EXPECT_EQ(static_cast<int>(engine::KeyCode::KEY_BACK), 6);
    struct Case {
        SDL_Keycode desktop;
        engine::KeyCode expected;
    };
    for (Case c : {Case{SDLK_ESCAPE, engine::KeyCode::KEY_BACK}, Case{SDLK_BACKSPACE, engine::KeyCode::KEY_BACK},
                   Case{SDLK_AC_BACK, engine::KeyCode::KEY_BACK}, Case{SDLK_MENU, engine::KeyCode::KEY_MENU},
                   Case{SDLK_c, static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::KEY_A) + 2)},
                   Case{SDLK_F7, engine::KeyCode::KEY_NONE}, Case{-5, engine::KeyCode::KEY_NONE}}) {
        EXPECT_EQ(engine::keyCodeFromDesktopKey(c.desktop), c.expected) << c.desktop;
    }
}

}  // namespace
}  // namespace inputtest
