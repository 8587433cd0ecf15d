#pragma once
// The picture particles use when nothing else is given: a soft round white dot.

#include "engine/render/Image.h"

namespace engine {

class Texture2D;

/// The dot's pixels: `side` x `side`, premultiplied white fading to transparent at the rim.
Image makeParticleDotImage(int side = 32);

/// The dot uploaded once into the director's texture cache and shared from there. Null
/// without a GL context (the renderer then draws particles as plain squares).
Texture2D* defaultParticleTexture();

}  // namespace engine
