#pragma once
// The scene catalogue: the only place pages are made. Each SceneTypes value has a
// factory that constructs and initialises its page; the table is filled at start
// (installPageTable in pages/) because the page classes live above this library.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
}

namespace dunedig {

class VORLA_PageLayer;

/// The page kinds of the catalogue. Values 0 to 2 and above 11 name no page.
enum SceneTypes : int {
    SCENE_DIG = 3,
    SCENE_MAP = 4,
    SCENE_BONES = 5,
    SCENE_GAME_SELECTOR = 6,
    SCENE_TERRENO = 7,
    SCENE_MONTAGNA = 8,
    SCENE_PIRAMIDE = 9,
    SCENE_SFINGE = 10,
    SCENE_CLEAN = 11,
};

class SceneCatalogue {
public:
    /// Constructs and initialises a page; returns it autoreleased, or null when its
    /// initialisation failed (the factory has destroyed it then).
    using PageFactory = std::function<VORLA_PageLayer*()>;

    /// True for the nine values that name a page.
    static bool namesPage(int type);
    /// The class of the page `type` stands for ("MapPageLayer"); "" for other values.
    static std::string pageClassName(int type);

    /// Sets the factory of `type` (ignored for values that name no page) and connects the
    /// catalogue to the page base, so runScene finds it. Main thread only.
    static void setPageFactory(SceneTypes type, PageFactory factory);
    static bool hasPageFactory(SceneTypes type);

    /// Names the pictures a page of its kind will show if built now (from the game's state:
    /// the site, the screen, the language), so a page change can load them before it builds
    /// the page.
    using PictureLister = std::function<std::vector<std::string>()>;
    /// Sets the lister of `type` (ignored for values that name no page). Main thread only.
    static void setPagePictures(SceneTypes type, PictureLister lister);
    /// What the lister of `type` names now; empty without one.
    static std::vector<std::string> pagePictures(int type);

    /// Opens the parents' area over a page and returns it (the one already open, if any),
    /// or null when it cannot be built.
    using InfoLayerOpener = std::function<engine::Node*(VORLA_PageLayer& page)>;
    /// Sets how pages open the parents' area (the page table does, as it lives above this library).
    static void setInfoLayerOpener(InfoLayerOpener opener);
    /// Opens the parents' area over `page`; null without an opener or when it cannot be built.
    static engine::Node* openInfoLayer(VORLA_PageLayer& page);
    /// Forgets every factory and the opener (tests start from an empty table).
    static void clear();

    /// A new scene holding a new page of `type` whose curtains open on entering when
    /// `curtainsOnEnter`. Null for a value that names no page. When the page's
    /// initialisation fails, or `type` has no factory, the scene holds the page that
    /// says it could not be opened and leads back to the main menu.
    static engine::Scene* getScene(int type, bool curtainsOnEnter);
};

}  // namespace dunedig
