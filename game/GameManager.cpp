#include "game/GameManager.h"

#include <climits>

#include "game/PawnPosition.h"

namespace dunedig {

GameManager& GameManager::sharedInstance()
{
    static GameManager* instance = new GameManager();
    return *instance;
}

int GameManager::getKey() const { return key_; }
void GameManager::setKey(int key) { key_ = key; }
bool GameManager::getOggettoFounded() const { return oggettoFounded_; }
void GameManager::setOggettoFounded(bool founded) { oggettoFounded_ = founded; }
int GameManager::getNextPosPedina() const { return nextPosPedina_; }
void GameManager::setNextPosPedina(int position) { nextPosPedina_ = position; }
std::string GameManager::getBackgroundSoundName() const { return backgroundSoundName_; }
void GameManager::setBackgroundSoundName(std::string name) { backgroundSoundName_ = std::move(name); }

engine::Scene* GameManager::getScene(SceneTypes type, bool curtainsOnEnter)
{
    return SceneCatalogue::getScene(type, curtainsOnEnter);
}

int GameManager::getMainScene() { return SCENE_GAME_SELECTOR; }

MigrationResult GameManager::updateFoundFile()
{
    if (!ProgressFile::exists()) return MigrationResult::NoFile;
    return ProgressFile::migrate(readSiteList());
}

bool GameManager::getOggettoFounded(int key) { return ProgressFile::isFound(key); }

bool GameManager::setOggettoFounded(int key, bool found) { return ProgressFile::setFound(key, found); }

void GameManager::openSite(int key, const SiteList& sites, int pawnPosition)
{
    setKey(key);
    const MapPositionObj* site = findSite(sites, key);
    setOggettoFounded(site != nullptr && site->getFound());
    setNextPosPedina(pawnPosition < INT_MAX ? pawnPosition + 1 : pawnPosition);
}

FindRecord GameManager::completeFind()
{
    FindRecord record = ProgressFile::recordFind(getKey());
    if (record == FindRecord::Recorded && readPawnPosition() != kPawnPositionFrozen) {
        storePawnPosition(getNextPosPedina());
    }
    return record;
}

void GameManager::resetForTesting()
{
    GameManager& instance = sharedInstance();
    instance.key_ = 0;
    instance.oggettoFounded_ = false;
    instance.nextPosPedina_ = 0;
    instance.backgroundSoundName_ = kDefaultBackgroundSound;
}

}  // namespace dunedig
