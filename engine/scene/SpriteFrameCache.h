#pragma once
// Sprite frames by name, loaded from the property lists that sheet packers write.
//
// Readable: the "frames" dict in any of the four usual layouts -- x/y/width/height/offsetX/
// offsetY/originalWidth/originalHeight numbers; frame/offset/sourceSize strings (plus rotated
// and sourceColorRect); textureRect/spriteOffset/spriteSourceSize/textureRotated with aliases --
// told apart per frame by its keys. The texture is "metadata" -> "realTextureFileName" or
// "textureFileName", found beside the list or by asset name; without metadata, the list's own
// name with ".png".

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class PlistValue;

/// GL thread only. Holds one reference to each frame (and through it to its texture), so
/// destroy it while the GL context is current, before the texture cache.
class SpriteFrameCache {
public:
    /// Created on first use and freed (with every frame it holds) by destroyInstance() or by
    /// Director::destroyInstance().
    static SpriteFrameCache& getInstance();
    static void destroyInstance();

    /// Adds the frames of the list `plist` (asset name or path). A list already loaded is not read
    /// again. False when the file is missing or malformed or its texture cannot be loaded; then
    /// nothing is added. Frames with unusable fields are skipped; the rest are added.
    bool addSpriteFramesWithFile(const std::string& plist);
    /// As above with the texture given by name or path, whatever the metadata says.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    /// Frames of an already parsed list, on `texture`. Not recorded as a loaded file. Returns how many were added.
    size_t addSpriteFramesWithDictionary(const PlistValue& list, Texture2D* texture);
    /// Adds or replaces one frame under `name` (retained).
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    /// Null when no frame has that name.
    SpriteFrame* getSpriteFrameByName(std::string_view name) const;
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    /// The picture the list `plist` draws its frames from, under the name it would be loaded
    /// by (its metadata's, else the list's own name with ".png"); empty when there is none.
    /// Reads the list; loads nothing.
    static std::string textureFileOf(const std::string& plist);

    void removeSpriteFrameByName(std::string_view name);
    /// Removes the frames the list added (those not since replaced under their name) and forgets
    /// it was loaded. A list that is not loaded removes nothing.
    void removeSpriteFramesFromFile(const std::string& plist);
    /// Removes frames nobody else holds (run after the autorelease pool drains). Returns how many went.
    /// Here and in removeSpriteFrameByName, a list that loses a frame counts as not loaded, so
    /// loading it again restores the frame.
    size_t removeUnusedSpriteFrames();
    void removeSpriteFrames();

    size_t size() const { return frames_.size(); }
    /// Every frame held, by name (an aliased frame under each of its names).
    const std::unordered_map<std::string, RefPtr<SpriteFrame>>& frames() const { return frames_; }

    /// How to load `file` as named inside the list `listFile`: beside the list when it is there,
    /// else by asset name (its bare file name last); "" when none exists.
    static std::string fileBesideList(const std::string& listFile, const std::string& file);
    /// The path a list is known by for "loaded once"; "" when it does not exist.
    static std::string resolveListPath(const std::string& listFile);

private:
    static std::string textureFileOf(const std::string& plist, const PlistValue& list);
    struct LoadedList {
        std::vector<std::string> names;
        /// False once one of its frames went: loading it again then reads it again.
        bool complete = true;
    };

    /// A frame that came from a list went: the list is no longer complete.
    void forgetOrigin(const std::string& name);
    bool addFromFile(const std::string& plist, Texture2D* texture, const std::string* textureFile);
    /// Parses the frames of `list` into `out` (name, frame) pairs without touching the cache.
    static void readFrames(const PlistValue& list, Texture2D* texture,
                           std::vector<std::pair<std::string, RefPtr<SpriteFrame>>>& out);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    /// Lists read, by resolved path, with the names each one added.
    std::unordered_map<std::string, LoadedList> loaded_;
    /// Which list (resolved path) a name came from, for removeSpriteFramesFromFile.
    std::unordered_map<std::string, std::string> origin_;
};

}  // namespace engine
