#pragma once
// How the page base reaches the game's scene catalogue without knowing any page:
// the game installs a builder at start, and runScene and the default back action
// ask it for the next scene.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace dunedig {

/// A new scene holding a new, initialised page of `sceneType` whose curtains open on
/// entering when `curtainsOnEnter`; autoreleased; null for a value that names no page.
using PageSceneBuilder = std::function<engine::Scene*(int sceneType, bool curtainsOnEnter)>;

/// Replaces the catalogue (an empty builder removes it); `mainScene` is the page the
/// default back action leads to. Main thread only.
void installPageCatalogue(PageSceneBuilder builder, int mainScene);

/// The catalogue's scene for `sceneType`; null without a catalogue or for a value that
/// names no page.
engine::Scene* catalogueScene(int sceneType, bool curtainsOnEnter);

/// The scene value of the main menu as the catalogue gives it (0 without a catalogue).
int catalogueMainScene();

/// The pictures (asset names) a page of `sceneType` shows, worked out from the state it
/// would be built from now (the site, the screen, the language); empty when unknown.
using PagePictureLister = std::function<std::vector<std::string>(int sceneType)>;
/// Replaces how the page base learns a page's pictures before it is built (an empty lister
/// removes it). Main thread only.
void installPagePictures(PagePictureLister lister);
/// The lister's answer for `sceneType`; empty without a lister.
std::vector<std::string> cataloguePictures(int sceneType);

}  // namespace dunedig
