#include "engine/input/KeyCode.h"

#include <SDL_keycode.h>

namespace engine {

KeyCode keyCodeFromDesktopKey(int32_t sdlKeycode)
{
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::KEY_0) + (sdlKeycode - SDLK_0));
    }
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::KEY_A) + (sdlKeycode - SDLK_a));
    }
    switch (sdlKeycode) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        return KeyCode::KEY_BACK;
    case SDLK_MENU:
    case SDLK_APPLICATION:
        return KeyCode::KEY_MENU;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::KEY_ENTER;
    case SDLK_SPACE: return KeyCode::KEY_SPACE;
    case SDLK_TAB: return KeyCode::KEY_TAB;
    case SDLK_PAUSE: return KeyCode::KEY_PAUSE;
    case SDLK_DELETE: return KeyCode::KEY_DELETE;
    case SDLK_LEFT: return KeyCode::KEY_LEFT_ARROW;
    case SDLK_RIGHT: return KeyCode::KEY_RIGHT_ARROW;
    case SDLK_UP: return KeyCode::KEY_UP_ARROW;
    case SDLK_DOWN: return KeyCode::KEY_DOWN_ARROW;
    case SDLK_HOME: return KeyCode::KEY_HOME;
    case SDLK_END: return KeyCode::KEY_END;
    case SDLK_VOLUMEUP: return KeyCode::KEY_VOLUME_UP;
    case SDLK_VOLUMEDOWN: return KeyCode::KEY_VOLUME_DOWN;
    default: return KeyCode::KEY_NONE;
    }
}

}  // namespace engine
