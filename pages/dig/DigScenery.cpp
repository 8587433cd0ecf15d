/*
 * Picks one of four constant sceneries by site key and builds the names of its hole pictures. The
 * references handed out point into a static table, so callers may keep them and own nothing.
 */
#include "pages/dig/DigScenery.h"

namespace dunedig {

namespace {

constexpr engine::Color4 kDustStart{0.9f, 0.9f, 0.9f, 0.3f};
constexpr engine::Color4 kDustEnd{0.9f, 0.9f, 0.9f, 0.f};

// In the order of the key's remainder of 4.
const DigScenery kSceneries[4] = {
    {"montagna", "bg_montagna_scavo", "bg_montagna_scavo_quinta", "Cunette_Montagna.xml", {0.6f, 0.4f, 0.2f, 1.f},
     {0.6f, 0.4f, 0.2f, 0.f}, kDustStart, kDustEnd},
    {"piramide", "bg_piramide_scavo", "bg_piramide_scavo_quinta", "Cunette_Piramide.xml", {1.f, 1.f, 0.8f, 1.f},
     {1.f, 1.f, 0.8f, 0.6f}, kDustStart, kDustEnd},
    {"sfinge", "bg_sfinge_scavo", "bg_sfinge_scavo_quinta", "Cunette_Sfinge.xml", {0.6f, 0.4f, 0.2f, 1.f},
     {0.6f, 0.4f, 0.2f, 0.f}, kDustStart, kDustEnd},
    {"terreno", "bg_terreno_scavo", "bg_terreno_scavo_quinta", "Cunette_Terreno.xml", {1.f, 0.9f, 0.8f, 1.f},
     {1.f, 0.9f, 0.8f, 0.f}, kDustStart, kDustEnd},
};

}  // namespace

// In C++ a negative key leaves a negative remainder, so 4 is added before the second one: key -1
// gives -1, then 3. Key 5 gives 1, the pyramid.
const DigScenery& sceneryForKey(int key) { return kSceneries[((key % 4) + 4) % 4]; }

std::string holePictureName(const DigScenery& scenery, int style, int stage)
{
    // The zeros are fixed text, so style and stage must stay single digits: "sfinge", 2, 3 gives
    // "bg_sfinge_buco02_03.png".
    return std::string("bg_") + scenery.word + "_buco0" + std::to_string(style) + "_0" + std::to_string(stage) +
           ".png";
}

}  // namespace dunedig
