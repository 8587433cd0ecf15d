// Real GL: a message box on screen shows its message.
#include <cstdlib>
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/NinePatchSprite.h"
#include "framework/widgets/VORLA_MessageBox.h"
#include "tests/framework/widgets/WidgetFixture.h"

namespace widgettest {
namespace {

using dunedig::VORLA_MessageBox;

class MessageBoxPixels : public WidgetTest {
public:
    MessageBoxPixels() { pixels = true; }

    /// Near-white pixels (the message is white) inside the card, after the slide-in.
    int whitePixelsOnCard(const std::string& message)
    {
        VORLA_MessageBox* box = VORLA_MessageBox::create(message, "popupmessage.png", 60.f, nullptr, nullptr);
        EXPECT_TRUE(box);
        if (!box) return -1;
        page->addChild(box, 103);
        game->step(1.1);
        Image frame = device.frame();
        if (std::getenv("MESSAGEBOX_DUMP")) frame.savePng("/tmp/messagebox_" + std::to_string(message.size()) + ".png");
        Rect2 card = box->getBox()->getBoundingBox();
        box->removeFromParent();
        game->frames(1);
        int count = 0;
        for (int y = int(card.origin.y); y < int(card.origin.y + card.size.height); ++y) {
            for (int x = int(card.origin.x); x < int(card.origin.x + card.size.width); ++x) {
                if (x < 0 || y < 0 || x >= frame.width() || y >= frame.height()) continue;
                Pixel4 p = frame.pixel(x, frame.height() - 1 - y);  // rows top-down, y up
                count += p.r > 235 && p.g > 235 && p.b > 235;
            }
        }
        return count;
    }
};

TEST_F(MessageBoxPixels, TheCardShowsItsMessage)
{
    int withText = whitePixelsOnCard("DIG HERE");
    int without = whitePixelsOnCard("");
    EXPECT_GT(withText, 500);
    EXPECT_LT(without, withText / 10) << "the white comes from the text, not from the card";
}

}  // namespace
}  // namespace widgettest
