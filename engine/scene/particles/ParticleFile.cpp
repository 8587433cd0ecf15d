#include "engine/scene/particles/ParticleFile.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "engine/base/NumberCast.h"
#include "engine/base/NumberText.h"
#include "engine/base/PropertyList.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Inflate.h"
#include "engine/core/Paths.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/particles/Base64.h"
#include "engine/scene/particles/ParticleSystem.h"

namespace engine {

namespace {

/// A finite number under `key`: numbers, bools and numeric strings count (editors differ).
std::optional<double> numberAt(const PlistValue& dict, std::string_view key)
{
    const PlistValue* value = dict.find(key);
    if (!value) return std::nullopt;
    double result = 0.0;
    if (value->isNumber()) {
        result = value->asReal();
    } else if (value->type() == PlistValue::Type::Bool) {
        result = value->asBool() ? 1.0 : 0.0;
    } else if (value->isString()) {
        std::optional<double> parsed = parseDouble(value->asString());
        if (!parsed) return std::nullopt;
        result = *parsed;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(result)) return std::nullopt;
    return result;
}

/// Reads keys of one dict into floats, leaving the target alone when a key is unusable.
struct Reader {
    const PlistValue& dict;

    void read(std::string_view key, float& target) const
    {
        // Beyond float range a value is garbage; keep the default rather than an infinity.
        if (auto v = numberAt(dict, key); v && std::fabs(*v) <= 1e30) target = clampToFloat(*v);
    }
    /// First of two spellings present (editors disagree on some names).
    void read(std::string_view key, std::string_view otherKey, float& target) const
    {
        if (dict.find(key)) {
            read(key, target);
        } else {
            read(otherKey, target);
        }
    }
    void readColor(std::string_view prefix, Color4& target) const
    {
        std::string name(prefix);
        read(name + "Red", target.r);
        read(name + "Green", target.g);
        read(name + "Blue", target.b);
        read(name + "Alpha", target.a);
    }
    std::string text(std::string_view key) const
    {
        const PlistValue* value = dict.find(key);
        return value && value->isString() ? value->asString() : std::string();
    }
};

BlendFactor factorFromGL(int glEnum, BlendFactor fallback)
{
    switch (glEnum) {
    case 0: return BlendFactor::Zero;
    case 1: return BlendFactor::One;
    case 0x0300: return BlendFactor::SrcColor;
    case 0x0301: return BlendFactor::OneMinusSrcColor;
    case 0x0302: return BlendFactor::SrcAlpha;
    case 0x0303: return BlendFactor::OneMinusSrcAlpha;
    case 0x0304: return BlendFactor::DstAlpha;
    case 0x0305: return BlendFactor::OneMinusDstAlpha;
    case 0x0306: return BlendFactor::DstColor;
    case 0x0307: return BlendFactor::OneMinusDstColor;
    default: return fallback;
    }
}

/// More than any particle picture needs; a bigger inflation is damage or a bomb.
constexpr size_t kMaxEmbeddedPictureBytes = 32u << 20;

bool isPng(const std::vector<uint8_t>& bytes)
{
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G'};
    return bytes.size() >= 4 && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

}  // namespace

BlendFunc blendFuncFromGL(int source, int destination)
{
    BlendFunc fallback = BlendFunc::premultiplied();
    BlendFactor src = factorFromGL(source, fallback.src);
    BlendFactor dst = factorFromGL(destination, fallback.dst);
    if (src == BlendFactor::SrcAlpha) src = BlendFactor::One;
    return {src, dst};
}

std::optional<ParticleFileContents> particleFileFromPlist(const PlistValue& root)
{
    if (!root.isDict()) return std::nullopt;
    std::optional<double> total = numberAt(root, "maxParticles");
    if (!total || *total < 1.0 || *total > double(ParticleSystem::kMaxParticles)) return std::nullopt;

    ParticleFileContents out;
    ParticleSettings& s = out.settings;
    Reader r{root};
    s.totalParticles = static_cast<std::size_t>(*total);

    r.read("duration", s.duration);
    if (auto mode = numberAt(root, "emitterType")) s.mode = *mode == 1.0 ? EmitterMode::Radius : EmitterMode::Gravity;

    r.read("angle", s.angle);
    r.read("angleVariance", s.angleVar);
    r.read("particleLifespan", s.life);
    r.read("particleLifespanVariance", s.lifeVar);
    r.read("startParticleSize", s.startSize);
    r.read("startParticleSizeVariance", s.startSizeVar);
    r.read("finishParticleSize", s.endSize);
    r.read("finishParticleSizeVariance", s.endSizeVar);
    r.read("rotationStart", s.startSpin);
    r.read("rotationStartVariance", s.startSpinVar);
    r.read("rotationEnd", s.endSpin);
    r.read("rotationEndVariance", s.endSpinVar);
    r.readColor("startColor", s.startColor);
    r.readColor("startColorVariance", s.startColorVar);
    r.readColor("finishColor", s.endColor);
    r.readColor("finishColorVariance", s.endColorVar);
    r.read("sourcePositionx", s.sourcePosition.x);
    r.read("sourcePositiony", s.sourcePosition.y);
    r.read("sourcePositionVariancex", s.posVar.x);
    r.read("sourcePositionVariancey", s.posVar.y);

    r.read("gravityx", s.gravity.gravity.x);
    r.read("gravityy", s.gravity.gravity.y);
    r.read("speed", s.gravity.speed);
    r.read("speedVariance", s.gravity.speedVar);
    r.read("radialAcceleration", s.gravity.radialAccel);
    r.read("radialAccelVariance", "radialAccelerationVariance", s.gravity.radialAccelVar);
    r.read("tangentialAcceleration", s.gravity.tangentialAccel);
    r.read("tangentialAccelVariance", "tangentialAccelerationVariance", s.gravity.tangentialAccelVar);
    if (auto v = numberAt(root, "rotationIsDir")) s.gravity.rotationIsDir = *v != 0.0;

    r.read("maxRadius", s.radius.startRadius);
    r.read("maxRadiusVariance", s.radius.startRadiusVar);
    r.read("minRadius", s.radius.endRadius);
    r.read("minRadiusVariance", s.radius.endRadiusVar);
    r.read("rotatePerSecond", s.radius.rotatePerSecond);
    r.read("rotatePerSecondVariance", s.radius.rotatePerSecondVar);

    if (auto type = numberAt(root, "positionType")) {
        if (*type == 1.0) s.positionType = ParticlePositionType::Relative;
        else if (*type == 2.0) s.positionType = ParticlePositionType::Grouped;
        else s.positionType = ParticlePositionType::Free;
    }

    auto src = numberAt(root, "blendFuncSource");
    auto dst = numberAt(root, "blendFuncDestination");
    s.blend = blendFuncFromGL(src ? clampToInteger<int>(*src) : 1, dst ? clampToInteger<int>(*dst) : 0x0303);

    // A file holds no emission rate: it keeps its particle count alive over one lifetime.
    s.emissionRate = static_cast<float>(s.totalParticles) / std::max(s.life, 1e-3f);

    out.textureFileName = r.text("textureFileName");
    out.textureImageData = r.text("textureImageData");
    return out;
}

std::optional<ParticleFileContents> readParticleFile(const std::string& path)
{
    std::string xml = FileUtils::getInstance().getStringFromFile(path);
    if (xml.empty()) return std::nullopt;
    std::optional<ParticleFileContents> contents = particleFileFromPlist(plist::parse(xml));
    if (contents) contents->directory = folderOf(path);
    return contents;
}

Texture2D* loadParticleFileTexture(const ParticleFileContents& contents)
{
    TextureCache* cache = SceneContext::textures();
    if (!cache) return nullptr;
    const std::string& name = contents.textureFileName;
    if (!name.empty() && !FileUtils::hasParentSegment(name)) {
        // A picture beside the file wins over an asset of the same name elsewhere.
        const std::string beside = joinPath(contents.directory, name);
        if (!contents.directory.empty() && FileUtils::getInstance().isFileExist(beside)) {
            if (Texture2D* texture = cache->addImage(beside)) return texture;
        }
        if (Texture2D* texture = cache->addImage(name)) return texture;
    }
    if (contents.textureImageData.empty()) return nullptr;

    // Keyed by the data itself: two files may embed different pictures under one name.
    std::string key = "<particle-data:" + std::to_string(std::hash<std::string>{}(contents.textureImageData)) + ">";
    if (Texture2D* cached = cache->getTextureForKey(key)) return cached;
    Image image = decodeEmbeddedPicture(contents.textureImageData);
    if (image.empty()) return nullptr;
    return cache->addImage(image, key);
}

Image decodeEmbeddedPicture(std::string_view base64)
{
    std::vector<uint8_t> bytes = decodeBase64(base64);
    // Particle designers store the picture gzipped (some zlib-wrapped, some plain).
    if (looksCompressed(bytes)) {
        std::optional<std::vector<uint8_t>> inflated = inflateBytes(bytes, kMaxEmbeddedPictureBytes);
        if (!inflated) return {};
        bytes = std::move(*inflated);
    }
    Image image;
    if (!isPng(bytes) || !image.initWithBytes(bytes)) return {};
    return image;
}

}  // namespace engine
