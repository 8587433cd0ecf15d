#pragma once
// Particle files: property lists of an emitter's settings and its picture, in the
// key names particle editors write (maxParticles, gravityx, startColorRed, ...).

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Image.h"
#include "engine/scene/particles/ParticleSettings.h"

namespace engine {

class PlistValue;
class Texture2D;

struct ParticleFileContents {
    ParticleSettings settings;
    /// The picture's name as written in the file; may be empty.
    std::string textureFileName;
    /// A picture embedded in the file: base64 of a (usually gzipped) PNG; may be empty.
    std::string textureImageData;
    /// Folder of the file read, or "" for a bare asset name.
    std::string directory;
};

/// Reads `path` (an asset name or a path). Nullopt when it cannot be read, is not a
/// property list with a dict at its root, or has no usable particle count. Keys that
/// are missing or not numbers take the settings' defaults.
std::optional<ParticleFileContents> readParticleFile(const std::string& path);

/// The settings of an already parsed list; nullopt as for readParticleFile.
std::optional<ParticleFileContents> particleFileFromPlist(const PlistValue& root);

/// Blend factors for premultiplied colour from the GL enums a file names: a source factor
/// of SRC_ALPHA becomes ONE, because the engine's colours already carry their alpha.
/// Unknown enums give the premultiplied "over".
BlendFunc blendFuncFromGL(int source, int destination);

/// The texture the file asks for: its picture beside the file or by asset name, else its
/// embedded picture, else null (the caller then keeps the default texture).
Texture2D* loadParticleFileTexture(const ParticleFileContents& contents);

/// The picture a file embeds: base64 of a PNG, plain, gzipped or zlib-wrapped. Empty when
/// it does not decode or would inflate beyond what any particle picture needs.
Image decodeEmbeddedPicture(std::string_view base64);

}  // namespace engine
