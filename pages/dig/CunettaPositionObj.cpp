/*
 * Scales a layout point to the screen, x and y separately: x 512 of a 1024 design on a 2048 screen
 * becomes 1024.
 */
#include "pages/dig/CunettaPositionObj.h"

namespace dunedig {

namespace {

float scaled(int value, float design, float screen)
{
    if (!(design > 0.f)) return static_cast<float>(value);
    return static_cast<float>(value) * screen / design;
}

}  // namespace

CunettaPositionObj::CunettaPositionObj(int x, int y, engine::Size2 design, engine::Size2 screen)
    : position_(scaled(x, design.width, screen.width), scaled(y, design.height, screen.height))
{
}

}  // namespace dunedig
