#ifdef __EMSCRIPTEN__

#include "engine/platform/sdl/BrowserStorage.h"

#include <emscripten.h>

#include "engine/core/DataChangeHook.h"

namespace engine {

namespace {

void copyToPage()
{
    EM_ASM({ Module.dunedigKeepData(); });
}

}  // namespace

void keepWritableFolderInPage() { setDataChangeHook(&copyToPage); }

}  // namespace engine

#endif  // __EMSCRIPTEN__
