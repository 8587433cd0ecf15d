#include "engine/scene/SpriteFrameCache.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/base/PropertyList.h"
#include "engine/core/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneContext.h"

namespace engine {

namespace {

std::unique_ptr<SpriteFrameCache> gInstance;

using NamedFrames = std::vector<std::pair<std::string, RefPtr<SpriteFrame>>>;

// Format 0: plain numbers.
SpriteFrame* readNumbersFrame(const PlistValue& f, Texture2D* texture)
{
    // A number no float holds is garbage: the frame goes, rather than land somewhere odd.
    for (const char* key : {"x", "y", "width", "height", "offsetX", "offsetY", "originalWidth", "originalHeight"}) {
        if (f[key].isBeyondFloat()) return nullptr;
    }
    Rect2 rect{f["x"].asFloat(), f["y"].asFloat(), f["width"].asFloat(), f["height"].asFloat()};
    Point2 offset{f["offsetX"].asFloat(), f["offsetY"].asFloat()};
    // Old writers stored these negated.
    Size2 original{std::fabs(f["originalWidth"].asFloat()), std::fabs(f["originalHeight"].asFloat())};
    return SpriteFrame::createWithTexture(texture, rect, false, offset, original);
}

// Formats 1 and 2: "{..}" strings.
SpriteFrame* readStringsFrame(const PlistValue& f, Texture2D* texture)
{
    std::optional<Rect2> rect = plist::parseRect(f["frame"].asString());
    if (!rect) return nullptr;
    Point2 offset = plist::parsePoint(f["offset"].asString()).value_or(Point2{});
    Size2 original = plist::parseSize(f["sourceSize"].asString()).value_or(rect->size);
    return SpriteFrame::createWithTexture(texture, *rect, f["rotated"].asBool(false), offset, original);
}

// Format 3: the frame's size is "spriteSize"; "textureRect" gives where it starts.
SpriteFrame* readSpriteKeysFrame(const PlistValue& f, Texture2D* texture)
{
    std::optional<Rect2> rect = plist::parseRect(f["textureRect"].asString());
    if (!rect) return nullptr;
    if (const PlistValue* size = f.find("spriteSize")) {
        std::optional<Size2> parsed = plist::parseSize(size->asString());
        if (!parsed) return nullptr;
        rect->size = *parsed;
    }
    Point2 offset = plist::parsePoint(f["spriteOffset"].asString()).value_or(Point2{});
    Size2 original = plist::parseSize(f["spriteSourceSize"].asString()).value_or(rect->size);
    return SpriteFrame::createWithTexture(texture, *rect, f["textureRotated"].asBool(false), offset, original);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance()
{
    if (!gInstance) {
        gInstance = std::make_unique<SpriteFrameCache>();
    }
    return *gInstance;
}

void SpriteFrameCache::destroyInstance() { gInstance.reset(); }

// --- file names -------------------------------------------------------------------

std::string SpriteFrameCache::resolveListPath(const std::string& listFile)
{
    if (listFile.empty()) return {};
    FileUtils& files = FileUtils::getInstance();
    if (listFile.front() == '/') {
        return files.isFileExist(listFile) ? std::filesystem::path(listFile).lexically_normal().string() : std::string();
    }
    return files.fullPathForFilename(listFile);
}

std::string SpriteFrameCache::fileBesideList(const std::string& listFile, const std::string& file)
{
    if (file.empty()) return {};
    FileUtils& files = FileUtils::getInstance();
    if (file.front() == '/' && files.isFileExist(file)) return file;
    namespace fs = std::filesystem;
    // Packers sometimes record the folder they wrote to: the bare name is tried after the name as written.
    std::vector<std::string> names;
    if (file.front() != '/') names.push_back(file);
    if (std::string bare = fs::path(file).filename().string(); !bare.empty() && bare != file) names.push_back(bare);

    std::string folder = fs::path(listFile).parent_path().string();
    std::string listPath = folder.empty() ? files.fullPathForFilename(listFile) : std::string();
    for (const std::string& name : names) {
        if (!folder.empty()) {
            // Under the name the list was given by, so a page asking for the same picture shares the texture.
            std::string candidate = (fs::path(folder) / name).lexically_normal().string();
            if (files.isFileExist(candidate)) return candidate;
        } else if (!listPath.empty()) {
            std::string candidate = (fs::path(listPath).parent_path() / name).lexically_normal().string();
            if (files.isFileExist(candidate)) return files.fullPathForFilename(name) == candidate ? name : candidate;
        }
    }
    for (const std::string& name : names) {
        if (files.isFileExist(name)) return name;
    }
    return {};
}

// --- loading ----------------------------------------------------------------------

void SpriteFrameCache::readFrames(const PlistValue& list, Texture2D* texture, NamedFrames& out)
{
    const PlistValue& frames = list["frames"];
    for (size_t i = 0; i < frames.keys().size(); ++i) {  // no keys unless a dict
        const std::string& name = frames.keys()[i];
        const PlistValue& f = frames.values()[i];
        if (name.empty() || !f.isDict()) continue;
        SpriteFrame* frame = nullptr;
        if (f.find("frame")) frame = readStringsFrame(f, texture);
        else if (f.find("textureRect")) frame = readSpriteKeysFrame(f, texture);
        else if (f.find("x")) frame = readNumbersFrame(f, texture);
        if (!frame) continue;
        out.emplace_back(name, frame);
        for (const PlistValue& alias : f["aliases"].values()) {
            if (!alias.asString().empty()) out.emplace_back(alias.asString(), frame);
        }
    }
}

size_t SpriteFrameCache::addSpriteFramesWithDictionary(const PlistValue& list, Texture2D* texture)
{
    if (!texture || !list["frames"].isDict()) return 0;
    NamedFrames frames;
    readFrames(list, texture, frames);
    for (auto& [name, frame] : frames) addSpriteFrame(frame.get(), name);
    return frames.size();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return addFromFile(plist, nullptr, nullptr); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    return addFromFile(plist, nullptr, &textureFile);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    return texture && addFromFile(plist, texture, nullptr);
}

std::string SpriteFrameCache::textureFileOf(const std::string& plist)
{
    std::string key = resolveListPath(plist);
    if (key.empty()) return {};
    PlistValue list = plist::parse(FileUtils::getInstance().getStringFromFile(key));
    return list["frames"].isDict() ? textureFileOf(plist, list) : std::string();
}

std::string SpriteFrameCache::textureFileOf(const std::string& plist, const PlistValue& list)
{
    const PlistValue& metadata = list["metadata"];
    for (const char* field : {"realTextureFileName", "textureFileName"}) {
        std::string name = fileBesideList(plist, metadata[field].asString());
        if (!name.empty()) return name;
    }
    std::string png = std::filesystem::path(plist).replace_extension(".png").string();
    return fileBesideList(plist, std::filesystem::path(png).filename().string());
}

bool SpriteFrameCache::addFromFile(const std::string& plist, Texture2D* texture, const std::string* textureFile)
{
    std::string key = resolveListPath(plist);
    if (key.empty()) return false;
    if (auto known = loaded_.find(key); known != loaded_.end() && known->second.complete) return true;

    PlistValue list = plist::parse(FileUtils::getInstance().getStringFromFile(key));
    if (!list["frames"].isDict()) return false;

    if (!texture) {
        std::string name = textureFile ? *textureFile : textureFileOf(plist, list);
        if (!name.empty()) texture = SceneContext::loadTexture(name);
        if (!texture) return false;
    }

    NamedFrames frames;
    readFrames(list, texture, frames);
    LoadedList& record = loaded_[key];
    record = LoadedList{};
    for (auto& [name, frame] : frames) {
        record.names.push_back(name);
        // Loading a list again (after some of its frames were dropped) keeps the frames still held.
        auto origin = origin_.find(name);
        if (origin != origin_.end() && origin->second == key && frames_.count(name)) continue;
        addSpriteFrame(frame.get(), name);
        origin_[name] = key;
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame) return;
    frames_[name] = frame;
    origin_.erase(name);
}

// --- lookup and removal ------------------------------------------------------------

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(std::string_view name) const
{
    auto it = frames_.find(std::string(name));
    return it == frames_.end() ? nullptr : it->second.get();
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    std::string key = resolveListPath(plist);
    auto known = loaded_.find(key);
    return known != loaded_.end() && known->second.complete;
}

void SpriteFrameCache::removeSpriteFrameByName(std::string_view name)
{
    std::string key(name);
    if (!frames_.erase(key)) return;
    forgetOrigin(key);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto list = loaded_.find(resolveListPath(plist));
    if (list == loaded_.end()) return;
    for (const std::string& name : list->second.names) {
        auto origin = origin_.find(name);
        if (origin == origin_.end() || origin->second != list->first) continue;  // replaced since
        frames_.erase(name);
        origin_.erase(origin);
    }
    loaded_.erase(list);
}

size_t SpriteFrameCache::removeUnusedSpriteFrames()
{
    // An aliased frame is held once per name: count the cache's own references first.
    std::unordered_map<const SpriteFrame*, unsigned> ours;
    for (const auto& [name, frame] : frames_) ++ours[frame.get()];
    size_t removed = 0;
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (it->second->getReferenceCount() > ours[it->second.get()]) {
            ++it;
            continue;
        }
        forgetOrigin(it->first);
        it = frames_.erase(it);
        ++removed;
    }
    return removed;
}

void SpriteFrameCache::forgetOrigin(const std::string& name)
{
    auto origin = origin_.find(name);
    if (origin == origin_.end()) return;
    if (auto list = loaded_.find(origin->second); list != loaded_.end()) list->second.complete = false;
    origin_.erase(origin);
}

void SpriteFrameCache::removeSpriteFrames()
{
    frames_.clear();
    loaded_.clear();
    origin_.clear();
}

}  // namespace engine
