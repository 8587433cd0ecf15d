#include "engine/skeleton/SkeletonReader.h"

#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/core/FileUtils.h"
#include "engine/skeleton/SkeletonAtlasReader.h"

namespace engine {
namespace {

using nlohmann::json;

// Bounds that keep every later product finite in float while leaving room for any real rig.
constexpr double kMaxCoordinate = 1e6;
constexpr double kMaxAngle = 1e6;
constexpr double kMaxScale = 1e4;
constexpr double kMaxSeconds = 1e5;
constexpr std::size_t kMaxBones = 4096;

class Reader {
public:
    explicit Reader(std::string* error) : error_(error) {}

    bool fail(const std::string& message)
    {
        if (error_ && error_->empty()) *error_ = message;
        return false;
    }

    /// Reads `key` of `object` into `out`: absent leaves `fallback`; anything but a finite
    /// number within [low, high] fails.
    bool number(const json& object, const char* key, float fallback, double low, double high, float& out,
                const std::string& where)
    {
        out = fallback;
        auto it = object.find(key);
        if (it == object.end()) return true;
        if (!it->is_number()) return fail(where + ": \"" + key + "\" is not a number");
        double value = it->get<double>();
        if (!std::isfinite(value) || value < low || value > high) {
            return fail(where + ": \"" + key + "\" is out of range");
        }
        out = static_cast<float>(value);
        return true;
    }

    bool string(const json& object, const char* key, std::string& out, const std::string& where)
    {
        auto it = object.find(key);
        if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
            return fail(where + ": \"" + key + "\" must be a non-empty string");
        }
        out = it->get<std::string>();
        return true;
    }

    bool skeletonInfo(const json& root, SkeletonData& data)
    {
        auto it = root.find("skeleton");
        if (it == root.end()) return true;
        if (!it->is_object()) return fail("\"skeleton\" is not an object");
        return number(*it, "width", 0.f, 0.0, kMaxCoordinate, data.width, "skeleton") &&
               number(*it, "height", 0.f, 0.0, kMaxCoordinate, data.height, "skeleton");
    }

    bool bones(const json& root, SkeletonData& data)
    {
        auto it = root.find("bones");
        if (it == root.end() || !it->is_array() || it->empty()) return fail("\"bones\" must be a non-empty array");
        if (it->size() > kMaxBones) return fail("too many bones");
        for (const json& item : *it) {
            std::string where = "bone " + std::to_string(data.bones.size());
            if (!item.is_object()) return fail(where + " is not an object");
            BoneData bone;
            if (!string(item, "name", bone.name, where)) return false;
            where = "bone \"" + bone.name + "\"";
            if (data.findBone(bone.name) >= 0) return fail(where + " appears twice");
            auto parent = item.find("parent");
            if (parent != item.end() && !parent->is_null()) {
                if (!parent->is_string()) return fail(where + ": \"parent\" is not a name");
                // Parents come first, so an index found here is always an earlier bone.
                bone.parent = data.findBone(parent->get_ref<const std::string&>());
                if (bone.parent < 0) return fail(where + ": unknown parent \"" + parent->get<std::string>() + "\"");
            }
            BonePose& p = bone.setup;
            if (!number(item, "x", 0.f, -kMaxCoordinate, kMaxCoordinate, p.x, where) ||
                !number(item, "y", 0.f, -kMaxCoordinate, kMaxCoordinate, p.y, where) ||
                !number(item, "rotation", 0.f, -kMaxAngle, kMaxAngle, p.rotation, where) ||
                !number(item, "scaleX", 1.f, -kMaxScale, kMaxScale, p.scaleX, where) ||
                !number(item, "scaleY", 1.f, -kMaxScale, kMaxScale, p.scaleY, where)) {
                return false;
            }
            data.bones.push_back(std::move(bone));
        }
        return true;
    }

    bool slots(const json& root, SkeletonData& data)
    {
        auto it = root.find("slots");
        if (it == root.end()) return true;
        if (!it->is_array()) return fail("\"slots\" is not an array");
        for (const json& item : *it) {
            std::string where = "slot " + std::to_string(data.slots.size());
            if (!item.is_object()) return fail(where + " is not an object");
            SlotData slot;
            std::string boneName, regionName;
            if (!string(item, "name", slot.name, where)) return false;
            where = "slot \"" + slot.name + "\"";
            if (!string(item, "bone", boneName, where) || !string(item, "region", regionName, where)) return false;
            slot.bone = data.findBone(boneName);
            if (slot.bone < 0) return fail(where + ": unknown bone \"" + boneName + "\"");
            const AtlasRegion* region = data.atlas.findRegion(regionName);
            if (!region) return fail(where + ": the atlas has no region \"" + regionName + "\"");
            slot.width = region->width;
            slot.height = region->height;
            slot.u0 = region->x / data.atlas.width;
            slot.v0 = region->y / data.atlas.height;
            slot.u1 = (region->x + region->width) / data.atlas.width;
            slot.v1 = (region->y + region->height) / data.atlas.height;
            data.slots.push_back(std::move(slot));
        }
        return true;
    }

    /// `valueX`/`valueY` name the key's fields (valueY null for a one-value timeline).
    bool timeline(const json& bone, const char* type, const char* valueX, const char* valueY, float fallback,
                  double limit, std::vector<TimelineKey>& out, const std::string& where)
    {
        auto it = bone.find(type);
        if (it == bone.end()) return true;
        std::string at = where + " " + type;
        if (!it->is_array()) return fail(at + " is not an array");
        for (const json& item : *it) {
            if (!item.is_object()) return fail(at + ": a key is not an object");
            TimelineKey key;
            if (item.find("time") == item.end()) return fail(at + ": a key has no time");
            if (!number(item, "time", 0.f, 0.0, kMaxSeconds, key.time, at) ||
                !number(item, valueX, fallback, -limit, limit, key.x, at) ||
                (valueY && !number(item, valueY, fallback, -limit, limit, key.y, at))) {
                return false;
            }
            if (!out.empty() && key.time < out.back().time) return fail(at + ": keys are not sorted by time");
            out.push_back(key);
        }
        return true;
    }

    bool animations(const json& root, SkeletonData& data)
    {
        auto it = root.find("animations");
        if (it == root.end()) return true;
        if (!it->is_object()) return fail("\"animations\" is not an object");
        for (const auto& [name, item] : it->items()) {
            std::string where = "animation \"" + name + "\"";
            if (name.empty()) return fail("an animation has an empty name");
            if (!item.is_object()) return fail(where + " is not an object");
            AnimationData animation;
            animation.name = name;
            if (item.find("duration") == item.end()) return fail(where + " has no duration");
            if (!number(item, "duration", 0.f, 0.0, kMaxSeconds, animation.duration, where)) return false;
            auto bones = item.find("bones");
            if (bones != item.end()) {
                if (!bones->is_object()) return fail(where + ": \"bones\" is not an object");
                for (const auto& [boneName, timelines] : bones->items()) {
                    std::string at = where + " bone \"" + boneName + "\"";
                    BoneTimelines entry;
                    entry.bone = data.findBone(boneName);
                    if (entry.bone < 0) return fail(at + ": unknown bone");
                    if (!timelines.is_object()) return fail(at + " is not an object");
                    if (!timeline(timelines, "translate", "x", "y", 0.f, kMaxCoordinate, entry.translate, at) ||
                        !timeline(timelines, "rotate", "angle", nullptr, 0.f, kMaxAngle, entry.rotate, at) ||
                        !timeline(timelines, "scale", "x", "y", 1.f, kMaxScale, entry.scale, at)) {
                        return false;
                    }
                    if (!entry.translate.empty() || !entry.rotate.empty() || !entry.scale.empty()) {
                        animation.bones.push_back(std::move(entry));
                    }
                }
            }
            data.animations.push_back(std::move(animation));
        }
        return true;
    }

private:
    std::string* error_;
};

}  // namespace

std::optional<SkeletonData> parseSkeletonData(std::string_view text, SkeletonAtlas atlas, std::string* error)
{
    if (error) error->clear();
    Reader reader(error);
    try {
        json root = json::parse(text.begin(), text.end(), nullptr, false);
        if (root.is_discarded()) {
            reader.fail("skeleton: not valid JSON");
            return std::nullopt;
        }
        if (!root.is_object()) {
            reader.fail("skeleton: the top level is not an object");
            return std::nullopt;
        }
        SkeletonData data;
        data.atlas = std::move(atlas);
        if (!reader.skeletonInfo(root, data) || !reader.bones(root, data) || !reader.slots(root, data) ||
            !reader.animations(root, data)) {
            return std::nullopt;
        }
        return data;
    } catch (const std::exception& e) {
        // The checks above keep the library from throwing; this only keeps a surprise from escaping.
        reader.fail(std::string("skeleton: ") + e.what());
        return std::nullopt;
    }
}

std::optional<SkeletonData> loadSkeletonData(const std::string& skeletonFile, const std::string& atlasFile,
                                             std::string* error)
{
    if (error) error->clear();
    FileUtils& files = FileUtils::getInstance();
    std::string atlasText = files.getStringFromFile(atlasFile);
    if (atlasText.empty()) {
        if (error) *error = "cannot read atlas \"" + atlasFile + "\"";
        return std::nullopt;
    }
    std::optional<SkeletonAtlas> atlas = parseSkeletonAtlas(atlasText, error);
    if (!atlas) return std::nullopt;
    std::string skeletonText = files.getStringFromFile(skeletonFile);
    if (skeletonText.empty()) {
        if (error) *error = "cannot read skeleton \"" + skeletonFile + "\"";
        return std::nullopt;
    }
    return parseSkeletonData(skeletonText, std::move(*atlas), error);
}

std::string skeletonPicturePath(const std::string& atlasFile, const std::string& picture)
{
    std::size_t slash = atlasFile.find_last_of('/');
    if (slash != std::string::npos) {
        std::string beside = atlasFile.substr(0, slash + 1) + picture;
        if (FileUtils::getInstance().isFileExist(beside)) return beside;
    }
    return picture;
}

}  // namespace engine
