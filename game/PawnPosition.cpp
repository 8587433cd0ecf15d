#include "game/PawnPosition.h"

#include "engine/core/UserDefault.h"

namespace dunedig {

int readPawnPosition() { return engine::UserDefault::getInstance().getIntegerForKey(kPawnPositionKey, 0); }

void storePawnPosition(int position)
{
    auto& settings = engine::UserDefault::getInstance();
    settings.setIntegerForKey(kPawnPositionKey, position);
    // A failed flush keeps the value in memory and the next flush retries it.
    settings.flush();
}

}  // namespace dunedig
