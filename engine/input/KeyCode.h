#pragma once
// Platform-independent key codes.
//
// KEY_BACK is the phone's back key; desktop platforms report Escape and
// Backspace as KEY_BACK too, so the pages need no desktop-only code. The
// numeric values are part of the contract (page code compares and stores
// them), so new keys are added at the end.

#include <cstdint>

namespace engine {

enum class KeyCode : int32_t {
    KEY_NONE = 0,
    KEY_ENTER = 1,
    KEY_SPACE = 2,
    KEY_TAB = 3,
    KEY_PAUSE = 4,
    KEY_DELETE = 5,
    KEY_BACK = 6,
    KEY_MENU = 7,
    KEY_LEFT_ARROW = 8,
    KEY_RIGHT_ARROW = 9,
    KEY_UP_ARROW = 10,
    KEY_DOWN_ARROW = 11,
    KEY_HOME = 12,
    KEY_END = 13,
    KEY_VOLUME_UP = 14,
    KEY_VOLUME_DOWN = 15,
    KEY_0 = 20,  // KEY_0 + n is the digit n
    KEY_A = 40,  // KEY_A + n is the n-th letter of A..Z
};

/// The desktop key `sdlKeycode` (an SDL_Keycode) as a KeyCode; KEY_NONE for keys the game has no use for.
KeyCode keyCodeFromDesktopKey(int32_t sdlKeycode);

}  // namespace engine
