#include "pages/parents/VORLA_CheckBox.h"

#include <string>

#include "framework/audio/VORLA_AudioEngine.h"

namespace dunedig {

using namespace engine;

VORLA_CheckBox* VORLA_CheckBox::create(const char* offImage, const char* onImage, bool checked)
{
    auto* box = new VORLA_CheckBox();
    if (!box->init(offImage, onImage, checked)) {
        box->release();
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool VORLA_CheckBox::init(const char* offImage, const char* onImage, bool checked)
{
    if (!onImage || !initWithFile(offImage)) return false;
    Sprite* check = Sprite::create(std::string(onImage));
    if (!check) return false;
    setImageCheck(check);
    setChecked(checked);
    return true;
}

void VORLA_CheckBox::setChecked(bool checked)
{
    checked_ = checked;
    if (imageCheck_) imageCheck_->setVisible(checked);
}

void VORLA_CheckBox::setImageCheck(Sprite* image)
{
    if (image == imageCheck_) return;
    if (imageCheck_) imageCheck_->removeFromParent();
    imageCheck_ = image;
    if (!image) return;
    image->setAnchorPoint({0.f, 0.f});
    image->setPosition(0.f, 0.f);
    image->setVisible(checked_);
    addChild(image);
}

void VORLA_CheckBox::eventPressedInternal(Touch*)
{
    VORLA_AudioEngine::sharedInstance()->playEffect(kTapSound);
    setChecked(!checked_);
}

}  // namespace dunedig
