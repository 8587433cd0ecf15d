#include "pages/map/MapEntrances.h"

#include <cmath>

#include "engine/core/UserDefault.h"

namespace dunedig {

std::optional<SceneTypes> entrancePageForSite(int key)
{
    switch (key) {
        case 1:
        case 5:
        case 9:
        case 13: return SCENE_PIRAMIDE;
        case 2:
        case 6:
        case 10:
        case 14: return SCENE_SFINGE;
        case 3:
        case 7:
        case 11: return SCENE_TERRENO;
        case 4:
        case 8:
        case 12: return SCENE_MONTAGNA;
        default: return std::nullopt;
    }
}

std::optional<SavedMapView> readSavedMapView()
{
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    if (!settings.getBoolForKey(mapkeys::kExist, false)) return std::nullopt;
    SavedMapView view;
    view.zoom = settings.getFloatForKey(mapkeys::kZoom, 0.f);
    view.position = {settings.getFloatForKey(mapkeys::kPosX, 0.f), settings.getFloatForKey(mapkeys::kPosY, 0.f)};
    // A damaged store must not give a map that is invisible or lost at infinity.
    if (!std::isfinite(view.zoom) || view.zoom <= 0.f) return std::nullopt;
    if (!std::isfinite(view.position.x) || !std::isfinite(view.position.y)) return std::nullopt;
    return view;
}

void storeSavedMapView(const SavedMapView& view)
{
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    settings.setBoolForKey(mapkeys::kExist, true);
    settings.setFloatForKey(mapkeys::kZoom, view.zoom);
    settings.setFloatForKey(mapkeys::kPosX, view.position.x);
    settings.setFloatForKey(mapkeys::kPosY, view.position.y);
    settings.flush();
}

void forgetSavedMapView()
{
    engine::UserDefault& settings = engine::UserDefault::getInstance();
    settings.setBoolForKey(mapkeys::kExist, false);
    settings.flush();
}

}  // namespace dunedig
