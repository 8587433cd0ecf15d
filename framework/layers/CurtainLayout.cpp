#include "framework/layers/CurtainLayout.h"

#include "framework/layers/ScreenRatio.h"

namespace dunedig {

engine::Size2 curtainDesignSize(const engine::Size2& screen)
{
    const float r = screenRatio(screen);
    if (r < 1.43f) return {1024.f, 768.f};
    if (r < 1.69f) return {960.f, 640.f};
    if (r < 1.92f) return {1136.f, 640.f};
    return {2048.f, 976.f};
}

CurtainLayout computeCurtainLayout(const engine::Size2& screen, const engine::Size2& picture)
{
    CurtainLayout layout;
    const engine::Size2 design = curtainDesignSize(screen);
    if (picture.height > 0.f) {
        const float fit = design.height / picture.height;
        layout.scaleX = (screen.width / design.width) * fit;
        layout.scaleY = (screen.height / design.height) * fit;
    }
    const float halfWidth = picture.width * layout.scaleX;
    layout.leftOpen = {0.f, 0.f};
    layout.leftClosed = {halfWidth, 0.f};
    layout.rightOpen = {screen.width, 0.f};
    layout.rightClosed = {screen.width - halfWidth, 0.f};
    return layout;
}

}  // namespace dunedig
