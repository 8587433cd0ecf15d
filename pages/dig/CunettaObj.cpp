/*
 * Puts an earth mound over a find's picture and turns taps into progress through the mound's
 * frames. init() draws the number of taps the frames need, and dig() uses them up until it hides
 * the mound and locks the trench.
 */
#include "pages/dig/CunettaObj.h"

#include "engine/core/Random.h"

namespace dunedig {

CunettaObj* CunettaObj::create(const HoleSequence& sequence, const char* file)
{
    return engine::createAutoreleased<CunettaObj>(sequence, file);
}

bool CunettaObj::init(const HoleSequence& sequence, const char* file)
{
    if (sequence.empty() || !sequence.front() || !initWithFile(file)) return false;
    sequence_ = sequence;
    fileNameOggetto_ = file;
    tapCount_ = 1;
    level_ = 0;

    terra_ = VORLA_TouchObject::createWithSpriteFrame(sequence_.front().get());
    if (!terra_) return false;
    terra_->setDisableDispatcher(true);
    const engine::Size2 own = getContentSize();
    terra_->setPosition(own.width / 2.f, own.height / 2.f);
    addChild(terra_, 0);

    const engine::Size2 mound = terra_->getBoundingBox().size;
    if (own.width > own.height) {
        // A find 200 wide under a mound 100 wide gives a scale of 2.9, so the mound spans 290.
        if (mound.width > 0.f) terra_->setScale(own.width / mound.width * kMoundCover);
    } else if (mound.height > 0.f) {
        terra_->setScale(own.height / mound.height * kMoundCover);
    }

    tapsPerLevel_.clear();
    for (size_t i = 1; i < sequence_.size(); ++i) tapsPerLevel_.push_back(engine::Random::rand() % 2 + 1);
    tapsPerLevel_.push_back(1);
    return true;
}

CunettaObj::DigStep CunettaObj::dig()
{
    if (getLocked()) return DigStep::DugOut;
    if (!tapsPerLevel_.empty()) {
        // The count starts at 1, so an entry of 2 takes two taps: the first is counted, the second
        // moves on.
        if (tapCount_ != tapsPerLevel_.back()) {
            ++tapCount_;
            return DigStep::Counted;
        }
        tapsPerLevel_.pop_back();
        tapCount_ = 1;
        ++level_;
        // False once the last frame's entry is used up; control then falls through to the
        // uncovering below.
        if (level_ < static_cast<int>(sequence_.size())) {
            terra_->setSpriteFrame(sequence_[static_cast<size_t>(level_)].get());
            return DigStep::Deeper;
        }
    }
    terra_->setVisible(false);
    setLocked(true);
    return DigStep::DugOut;
}

}  // namespace dunedig
