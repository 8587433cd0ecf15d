#pragma once
// The pictures of the next page, loaded while the curtains close over this one: decoded on
// the texture cache's workers and uploaded a few a frame, then held by the new page for as
// long as it lives, so that nothing it shows is dropped and loaded again in between.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace dunedig {

class PagePictures {
public:
    PagePictures() = default;
    PagePictures(const PagePictures&) = delete;
    PagePictures& operator=(const PagePictures&) = delete;

    /// Starts loading `pictures` (asset names; a sprite sheet's list stands for its picture)
    /// through the director's texture cache, adding to what is loaded or held already.
    void load(const std::vector<std::string>& pictures);
    /// True when nothing asked for is still on its way.
    bool isLoaded() const;
    /// Loads whatever is still on its way now; the frame waits for it.
    void finish();
    /// Replaces what this holds by every texture `other` loaded or holds, loads on their way
    /// included; `other` is left empty.
    void adopt(PagePictures& other);
    /// Lets go of every texture (the cache may drop the unused ones afterwards).
    void clear();
    /// Textures held.
    size_t size() const;

private:
    // Shared with the cache's callbacks, which may run after this object is gone.
    struct Held {
        std::vector<engine::RefPtr<engine::Texture2D>> textures;
        int pending = 0;
    };
    std::shared_ptr<Held> held_ = std::make_shared<Held>();
};

}  // namespace dunedig
