#pragma once
// One trench of the dig page: the find (or the empty-trench picture) as the touch
// object's own picture, under an earth mound that shows the trench's hole frames.
// Each tap deepens the hole by one frame or counts towards the next one; when the
// last frame is passed the mound goes and the trench shows what lay beneath.
//
// The page tests taps against the mound itself, so neither the trench nor its mound
// registers with the touch dispatcher.

#include <string>
#include <vector>

#include "framework/touch/VORLA_TouchObject.h"
#include "pages/dig/HoleFrames.h"

namespace dunedig {

class CunettaObj : public VORLA_TouchObject {
public:
    /// What one tap did to the trench.
    enum class DigStep {
        /// Counted towards the next frame; nothing shows yet.
        Counted,
        /// The mound shows the next, deeper frame.
        Deeper,
        /// The last frame was passed: the mound is hidden and the trench locked.
        DugOut,
    };

    /// The mound's size over the larger side of the find it covers.
    static constexpr float kMoundCover = 1.45f;

    /// A trench over the picture `file` whose mound shows `sequence` (frame 00 first; the
    /// frames are shared, each held once more by the trench). Autoreleased; null when the
    /// sequence is empty or the picture cannot be loaded, and then nothing is left behind.
    static CunettaObj* create(const HoleSequence& sequence, const char* file);
    bool init(const HoleSequence& sequence, const char* file);

    // --- virtual operations, in slot order -------------------------------------------
    /// The earth mound, a child of the trench at z-order 0.
    virtual VORLA_TouchObject* getTerra() const { return terra_; }
    virtual void setTerra(VORLA_TouchObject* terra) { terra_ = terra; }
    virtual const std::string& getFileNameOggetto() const { return fileNameOggetto_; }
    virtual void setFileNameOggetto(const std::string& file) { fileNameOggetto_ = file; }
    /// A copy of the hole frames.
    virtual HoleSequence getSequence() const { return sequence_; }
    virtual void setSequence(const HoleSequence& sequence) { sequence_ = sequence; }
    /// The trench holds no find.
    virtual bool getEmpty() const { return empty_; }
    virtual void setEmpty(bool empty) { empty_ = empty; }

    // --- digging -----------------------------------------------------------------------
    /// One tap on the trench. A dug-out trench is left as it is and reports DugOut again.
    DigStep dig();

    /// Taps still needed for each next frame, used up from the back: five random entries
    /// of 1 or 2, then 1 for the first frame (with six frames).
    const std::vector<int>& getTapsPerLevel() const { return tapsPerLevel_; }
    void setTapsPerLevel(std::vector<int> taps) { tapsPerLevel_ = std::move(taps); }
    /// Taps counted at the current frame, from 1.
    int getTapCount() const { return tapCount_; }
    /// Index of the frame the mound shows.
    int getLevel() const { return level_; }

private:
    VORLA_TouchObject* terra_ = nullptr;  // a child
    std::string fileNameOggetto_;
    HoleSequence sequence_;
    bool empty_ = false;
    std::vector<int> tapsPerLevel_;
    int tapCount_ = 1;
    int level_ = 0;
};

}  // namespace dunedig
