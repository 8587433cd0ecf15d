#pragma once
// The game's singleton: carries the site being played from the map through the
// entrance, dig, cleaning and puzzle pages, and fronts the progress store.

#include <string>

#include "game/ProgressFile.h"
#include "game/SceneCatalogue.h"
#include "game/SiteList.h"

namespace dunedig {

// Derives from the framework's VORLA_GameManager (empty promotion hooks) once that exists.
class GameManager {
public:
    static constexpr const char* kDefaultBackgroundSound = "maintheme2.mp3";

    /// The single instance, created on first use and never destroyed. Main thread only.
    static GameManager& sharedInstance();

    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    /// Key of the site being played; 0 until the map opens one.
    virtual int getKey() const;
    virtual void setKey(int key);
    /// Whether the site being played had been completed already when it was opened.
    virtual bool getOggettoFounded() const;
    virtual void setOggettoFounded(bool founded);
    /// The pawn position to store when the site being played is completed.
    virtual int getNextPosPedina() const;
    virtual void setNextPosPedina(int position);
    /// File name of the background music the pages last chose.
    virtual std::string getBackgroundSoundName() const;
    virtual void setBackgroundSoundName(std::string name);

    /// The scene catalogue (SceneCatalogue.h): a new scene holding a new, initialised
    /// page of `type`, autoreleased, whose curtains open on entering when
    /// `curtainsOnEnter`; null for a value that names no page. A page that fails to
    /// initialise is replaced by one that says so and leads back to the main menu.
    static engine::Scene* getScene(SceneTypes type, bool curtainsOnEnter);
    /// The main menu's value, SCENE_GAME_SELECTOR.
    static int getMainScene();

    /// Migration after an update of the game: gives every site of the site list
    /// that lacks one a not-found entry in the progress file. Does nothing when
    /// there is no progress file, or when it does not parse (the map rebuilds it).
    static MigrationResult updateFoundFile();

    /// True when the progress file has the find of `key` completed.
    static bool getOggettoFounded(int key);
    /// Writes the completion of `key` into the progress file; false when nothing was saved.
    static bool setOggettoFounded(int key, bool found);

    /// A trench of the map was tapped: remembers its site, whether that site was
    /// completed already (from the first site of `sites` with that key) and the
    /// pawn position its completion leads to.
    void openSite(int key, const SiteList& sites, int pawnPosition);

    /// The find of the site being played is complete: records it in the progress
    /// file and, the first time only and unless the pawn is frozen, moves the pawn
    /// to getNextPosPedina(). The pawn moves only once the file is saved, so the
    /// two never disagree in the direction the map cannot repair from the file.
    FindRecord completeFind();

    /// Tests only: puts every field back to its initial value.
    static void resetForTesting();

protected:
    GameManager() = default;
    virtual ~GameManager() = default;

private:
    int key_ = 0;
    bool oggettoFounded_ = false;
    int nextPosPedina_ = 0;
    std::string backgroundSoundName_ = kDefaultBackgroundSound;
};

}  // namespace dunedig
