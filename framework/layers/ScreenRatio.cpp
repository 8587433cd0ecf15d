#include "framework/layers/ScreenRatio.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Director.h"

namespace dunedig {

float screenRatio(const engine::Size2& screen)
{
    const float longer = std::max(screen.width, screen.height);
    const float shorter = std::min(screen.width, screen.height);
    if (!(shorter > 0.f) || !std::isfinite(longer)) return 1.f;
    return longer / shorter;
}

std::string screenRatioSuffix(const engine::Size2& screen)
{
    const float r = screenRatio(screen);
    if (r < 1.43f) return "_4_3";
    if (r < 1.69f) return "_16_10";
    if (r < 1.92f) return "_16_9";
    return "_18_9";
}

std::string screenRatioSuffix() { return screenRatioSuffix(engine::Director::getInstance()->getWinSize()); }

std::string ratioFileName(std::string_view base, std::string_view ext)
{
    std::string name(base);
    name += screenRatioSuffix();
    name += '.';
    name += ext;
    return name;
}

}  // namespace dunedig
