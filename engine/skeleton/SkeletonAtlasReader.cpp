#include "engine/skeleton/SkeletonAtlasReader.h"

#include <cmath>
#include <vector>

#include "engine/base/NumberText.h"

namespace engine {
namespace {

// Far beyond any picture a GLES2 device can hold.
constexpr float kMaxPictureSide = 16384.f;

std::string_view trim(std::string_view s)
{
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> tokens(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

/// A finite number filling the whole token.
std::optional<float> number(std::string_view token)
{
    std::optional<float> value = parseFloat(token);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

/// A name that cannot leave the asset folders: relative, without ".." segments.
bool isPlainAssetName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.find(':') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::nullopt_t fail(std::string* error, std::string message)
{
    if (error) *error = std::move(message);
    return std::nullopt;
}

}  // namespace

std::optional<SkeletonAtlas> parseSkeletonAtlas(std::string_view text, std::string* error)
{
    SkeletonAtlas atlas;
    bool havePicture = false, haveSize = false;
    int lineNumber = 0;
    while (!text.empty()) {
        std::size_t newline = text.find('\n');
        std::string_view line = trim(text.substr(0, newline));
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        std::string where = "atlas line " + std::to_string(lineNumber) + ": ";
        if (line.find('\0') != std::string_view::npos) {
            return fail(error, where + "NUL byte");
        }

        if (!havePicture) {
            if (!isPlainAssetName(line)) {
                return fail(error, where + "picture name must be a relative asset name");
            }
            atlas.picture = std::string(line);
            havePicture = true;
            continue;
        }

        std::vector<std::string_view> parts = tokens(line);
        if (!haveSize) {
            std::optional<float> w, h;
            if (parts.size() == 3 && parts[0] == "size") w = number(parts[1]), h = number(parts[2]);
            if (!w || !h || *w < 1.f || *h < 1.f || *w > kMaxPictureSide || *h > kMaxPictureSide) {
                return fail(error, where + "expected \"size W H\" with sides of 1.." +
                                       std::to_string(int(kMaxPictureSide)));
            }
            atlas.width = *w;
            atlas.height = *h;
            haveSize = true;
            continue;
        }

        if (parts.size() != 5) {
            return fail(error, where + "expected \"name x y w h\"");
        }
        AtlasRegion region;
        region.name = std::string(parts[0]);
        std::optional<float> values[4];
        for (int i = 0; i < 4; ++i) values[i] = number(parts[1 + i]);
        if (!values[0] || !values[1] || !values[2] || !values[3]) {
            return fail(error, where + "region numbers must be plain numbers");
        }
        region.x = *values[0];
        region.y = *values[1];
        region.width = *values[2];
        region.height = *values[3];
        if (region.x < 0.f || region.y < 0.f || region.width <= 0.f || region.height <= 0.f ||
            region.x + region.width > atlas.width || region.y + region.height > atlas.height) {
            return fail(error, where + "region \"" + region.name + "\" lies outside the picture or is empty");
        }
        if (atlas.findRegion(region.name)) {
            return fail(error, where + "region \"" + region.name + "\" appears twice");
        }
        atlas.regions.push_back(std::move(region));
    }
    if (!havePicture || !haveSize) {
        return fail(error, "atlas: no picture line or no size line");
    }
    return atlas;
}

}  // namespace engine
