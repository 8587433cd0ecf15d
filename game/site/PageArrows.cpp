/*
 * Places the back and forward arrows in the top corners of a page, using one helper for both so
 * that they share size, margin and touch handling. Each arrow is made independently: if one
 * picture is missing, its pointer stays null and the other arrow is still added.
 */
#include "game/site/PageArrows.h"

#include "engine/scene/Node.h"
#include "framework/widgets/VORLA_ButtonDoubleConfirm.h"

namespace dunedig {

namespace {

// side -1: top left, +1: top right.
VORLA_ButtonDoubleConfirm* addArrow(engine::Node& page, const char* picture, engine::Size2 screen, int side,
                                    int zOrder, int touchPriority, Selector confirmed)
{
    VORLA_ButtonDoubleConfirm* arrow = VORLA_ButtonDoubleConfirm::create(picture);
    if (!arrow || arrow->getContentSize().height <= 0.f) return nullptr;
    const float H = screen.height;
    const float margin = H / 100.f;
    // Scaling comes before the bounding box is read, since the position depends on the size as
    // shown. On a screen 1000 high the arrow is 160 high and the margin 10, which puts its centre
    // at y = 1000 - 10 - 80 = 910.
    arrow->setScale(H * PageArrows::kHeightFactor / arrow->getContentSize().height);
    arrow->setAnchorPoint({0.5f, 0.5f});
    const engine::Size2 shown = arrow->getBoundingBox().size;
    // The anchor is the centre, so half the shown width is added to the margin. An arrow 200 wide
    // with a margin of 10 sits at x = 110 on the left, and at 1390 on the right of a screen 1500
    // wide.
    const float x = side < 0 ? margin + shown.width / 2.f : screen.width - margin - shown.width / 2.f;
    arrow->setPosition(x, H - margin - shown.height / 2.f);
    arrow->setSelectorDoubleConfirm(confirmed.target, confirmed.callback);
    // With 0 no priority is set and the button keeps its default dispatching.
    if (touchPriority != 0) arrow->setPriorityTouch(touchPriority);
    page.addChild(arrow, zOrder);
    return arrow;
}

}  // namespace

PageArrows addPageArrows(engine::Node& page, engine::Size2 screen, int zOrder, int touchPriority, Selector back,
                         Selector forward, bool siteFound)
{
    PageArrows arrows;
    arrows.back = addArrow(page, PageArrows::kBackPicture, screen, -1, zOrder, touchPriority, back);
    arrows.forward = addArrow(page, PageArrows::kForwardPicture, screen, +1, zOrder, touchPriority, forward);
    if (arrows.forward && !siteFound) {
        arrows.forward->setVisible(false);
        arrows.forward->setEnabled(false);
    }
    return arrows;
}

}  // namespace dunedig
