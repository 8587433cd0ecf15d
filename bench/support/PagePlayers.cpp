#include "bench/support/PagePlayers.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/splash/VORLA_Splash.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "framework/widgets/VORLA_KidsControlButton2.h"
#include "framework/widgets/VORLA_KidsControlPopUp.h"
#include "game/GameManager.h"
#include "game/ProgressFile.h"
#include "game/SiteList.h"
#include "pages/clean/CleanPageLayer.h"
#include "pages/dig/DigPageLayer.h"
#include "pages/entrance/BloccoPietraObj.h"
#include "pages/entrance/FindEntrance.h"
#include "pages/map/MapPageLayer.h"
#include "pages/menu/GameSelectorPageLayer.h"
#include "pages/parents/VORLA_InfoLayer.h"
#include "pages/puzzle/BonesPageLayer.h"
#include "pages/puzzle/InfoDinoPanel.h"
#include "pages/puzzle/ScrollViewLayer.h"

namespace benchsupport {

using engine::Point2;

namespace {

/// The page layer of the running scene, as `T`; null when it is another page.
template <typename T>
T* runningPage(BenchGame& game)
{
    engine::Scene* scene = game.director().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (T* page = dynamic_cast<T*>(child)) return page;
    }
    return nullptr;
}

/// The site every site page plays: the first, open and never completed.
void chooseFirstSite()
{
    auto& manager = dunedig::GameManager::sharedInstance();
    manager.setKey(1);
    manager.setOggettoFounded(false);
    manager.setNextPosPedina(1);
}

Point2 middleOf(const engine::Rect2& box, const engine::Node& parent)
{
    return parent.convertToWorldSpace({box.getMidX(), box.getMidY()});
}

// --- splash, menu and the parents' area ---------------------------------------------

bool openSplash(BenchGame& game)
{
    engine::Scene* splash = dunedig::VORLA_Splash::scene();
    if (!splash) return false;
    game.director().replaceScene(splash);
    game.step(0.6);  // the logo has started
    return true;
}

bool openMenu(BenchGame& game)
{
    if (!openCataloguePage(game, dunedig::SCENE_GAME_SELECTOR)) return false;
    game.step(0.5);
    return runningPage<dunedig::GameSelectorPageLayer>(game) != nullptr;
}

void playMenu(BenchGame& game, int frame)
{
    auto* menu = runningPage<dunedig::GameSelectorPageLayer>(game);
    if (menu && frame % 90 == 0 && menu->getCamel()) game.tap(BenchGame::centreOf(*menu->getCamel()));
}

dunedig::VORLA_KidsControlPopUp* gateOf(dunedig::GameSelectorPageLayer& menu)
{
    return dynamic_cast<dunedig::VORLA_KidsControlPopUp*>(menu.getChildByTag(dunedig::VORLA_KidsControlButton2::kGateTag));
}

bool openGate(BenchGame& game)
{
    if (!openMenu(game)) return false;
    auto* menu = runningPage<dunedig::GameSelectorPageLayer>(game);
    game.tap(BenchGame::centreOf(*menu->getParentsButton()));
    game.step(1.1);
    return gateOf(*menu) != nullptr;
}

void playGate(BenchGame& game, int frame)
{
    auto* menu = runningPage<dunedig::GameSelectorPageLayer>(game);
    if (!menu) return;
    dunedig::VORLA_KidsControlPopUp* gate = gateOf(*menu);
    if (!gate) {
        // Three wrong answers close it: a parent opens it again.
        if (frame % 60 == 0) game.tap(BenchGame::centreOf(*menu->getParentsButton()));
        return;
    }
    // A wrong number every two seconds: the panel shakes and asks again.
    if (frame % 120 == 60) {
        const int wrong = gate->getAnswer() % 9 + 1;
        if (auto* button = gate->getNumberButton(wrong)) game.tap(BenchGame::centreOf(*button));
    }
}

dunedig::VORLA_InfoLayer* parentsPageOf(dunedig::GameSelectorPageLayer& menu)
{
    return dynamic_cast<dunedig::VORLA_InfoLayer*>(menu.getChildByTag(dunedig::VORLA_PageLayer::kInfoLayerTag));
}

bool openParentsPage(BenchGame& game)
{
    if (!openMenu(game)) return false;
    auto* menu = runningPage<dunedig::GameSelectorPageLayer>(game);
    menu->showInfoLayer();
    game.step(1.1);
    return parentsPageOf(*menu) != nullptr;
}

void playParentsPage(BenchGame& game, int frame)
{
    auto* menu = runningPage<dunedig::GameSelectorPageLayer>(game);
    dunedig::VORLA_InfoLayer* parents = menu ? parentsPageOf(*menu) : nullptr;
    if (!parents || !parents->getScrollView()) return;
    // The settings dragged up and back down, a second each way.
    const engine::ScrollView& view = *parents->getScrollView();
    const Point2 middle = BenchGame::centreOf(view);
    const int phase = frame % 120;
    const float reach = game.window().height * 0.25f;
    if (phase == 0 || phase == 60) game.down(middle);
    if ((phase > 0 && phase < 30) || (phase > 60 && phase < 90)) {
        const float share = float(phase % 60) / 30.f;
        game.move(middle + Point2{0.f, (phase < 60 ? reach : -reach) * share});
    }
    if (phase == 30 || phase == 90) game.up();
}

// --- the map -------------------------------------------------------------------------

bool openMap(BenchGame& game)
{
    if (!openCataloguePage(game, dunedig::SCENE_MAP)) return false;
    game.step(6.0);  // the entry animation and the first glide are over
    return runningPage<dunedig::MapPageLayer>(game) != nullptr;
}

void playMap(BenchGame& game, int frame)
{
    // A flick of three 70-pixel moves every half second, left and right in turn.
    const int phase = frame % 30;
    const float direction = (frame / 30) % 2 ? 1.f : -1.f;
    const Point2 from{game.window().width / 2.f, game.window().height / 2.f};
    if (phase == 0) game.down(from);
    if (phase >= 1 && phase <= 3) game.move(from + Point2{70.f * direction * float(phase), 0.f});
    if (phase == 4) game.up();
}

// --- the site pages ------------------------------------------------------------------

template <int SceneType>
bool openEntrance(BenchGame& game)
{
    chooseFirstSite();
    if (!openCataloguePage(game, SceneType)) return false;
    auto* page = runningPage<dunedig::FindEntrance>(game);
    if (!page || page->getBlocks().empty()) return false;
    game.step(0.5);
    return true;
}

void playEntrance(BenchGame& game, int frame)
{
    auto* page = runningPage<dunedig::FindEntrance>(game);
    if (!page || frame % 20 != 0) return;
    // A tap every third of a second, once the pickaxe is back, on each block still standing
    // in turn: the blocks crack, break and (on the walls) the ones above fall.
    std::vector<dunedig::BloccoPietraObj*> standing;
    for (dunedig::BloccoPietraObj* block : page->getBlocks()) {
        if (!block->isBroken()) standing.push_back(block);
    }
    if (standing.empty()) return;
    const Point2 at = standing[size_t(frame / 20) % standing.size()]->getRealPosition();
    game.down(at);
    game.up();
}

bool openDig(BenchGame& game)
{
    chooseFirstSite();
    if (!openCataloguePage(game, dunedig::SCENE_DIG)) return false;
    auto* page = runningPage<dunedig::DigPageLayer>(game);
    if (!page || page->getTrenches().empty()) return false;
    game.step(0.5);
    // The trenches never give way, so every tap is a hit with its dust and debris.
    for (dunedig::CunettaObj* trench : page->getTrenches()) trench->setTapsPerLevel({1 << 30});
    return true;
}

void playDig(BenchGame& game, int frame)
{
    auto* page = runningPage<dunedig::DigPageLayer>(game);
    if (!page) return;
    dunedig::DigCreatures& creatures = page->getCreatures();
    engine::Sprite* walker = creatures.getSprite(dunedig::DigCreatures::Scorpion);
    if (walker && !walker->getActionByTag(dunedig::DigCreatures::kScorpionWalkTag)) {
        creatures.stopAppearance();
        creatures.startAppearance(dunedig::DigCreatures::Scorpion, 0.f);
    }
    // A tap every 0.35 s, just after the pickaxe is back, on each trench in turn.
    if (frame % 21 == 0) {
        const auto& trenches = page->getTrenches();
        const dunedig::CunettaObj* trench = trenches[size_t(frame / 21) % trenches.size()];
        const Point2 at = BenchGame::centreOf(*trench->getTerra());
        game.down(at);
        game.up();
    }
}

bool openClean(BenchGame& game)
{
    chooseFirstSite();
    if (!openCataloguePage(game, dunedig::SCENE_CLEAN)) return false;
    auto* page = runningPage<dunedig::CleanPageLayer>(game);
    if (!page || page->getPieces().empty()) return false;
    game.frames(2);
    page->strumentoSelected(page->getIcon(dunedig::kCleanCompressor));
    game.down(BenchGame::centreOf(*page->getPieces()[0]));
    return true;
}

void playClean(BenchGame& game, int frame)
{
    auto* page = runningPage<dunedig::CleanPageLayer>(game);
    if (!page) return;
    // A finger circling over each piece in turn, 50 frames a piece: under three strokes,
    // so no stain is ever removed and the air keeps blowing.
    const auto& pieces = page->getPieces();
    const auto* piece = pieces[size_t(frame / 50) % pieces.size()];
    const engine::Rect2 box = piece->getBoundingBox();
    const float radius = 0.15f * std::min(box.size.width, box.size.height);
    const float angle = 2.f * 3.14159265f * float(frame % 24) / 24.f;
    game.move(BenchGame::centreOf(*piece) + Point2{radius * std::cos(angle), radius * std::sin(angle)});
}

/// Carries every piece from the strip to where it snaps, as a finger would.
void placeEveryPiece(BenchGame& game, dunedig::BonesPageLayer& page)
{
    const nlohmann::json layout = page.layoutForTrace();
    for (const nlohmann::json& target : layout["targets"]) {
        const int piece = target["piece"];
        dunedig::VORLA_TouchObject* icon = nullptr;
        for (dunedig::VORLA_TouchObject* image : page.getStrip()->getImages()) {
            if (image->getIdObject() == piece && !icon) icon = image;
        }
        if (!icon) continue;
        // Scrolled into the middle of the strip first.
        dunedig::ScrollViewLayer* strip = page.getStrip();
        auto centre = [&] { return middleOf(icon->getBoundingBox(), *icon->getParent()); };
        strip->setContentOffset(strip->getContentOffset() + Point2{0.f, game.window().height / 2.f - centre().y}, false);
        game.frame();
        const Point2 from = centre();
        game.down(from);
        game.frame();
        game.move(from - Point2{10.f, 0.f});
        game.frame();
        game.move(from - Point2{20.f, 0.f});
        const Point2 to{target["x"].get<float>(), target["y"].get<float>()};
        for (int i = 1; i <= 5; ++i) {
            game.frame();
            game.move(from + (to - from) * (float(i) / 5.f));
        }
        game.frame();
        game.up();
        game.frame();
    }
}

bool openPuzzle(BenchGame& game)
{
    chooseFirstSite();
    if (!openCataloguePage(game, dunedig::SCENE_BONES)) return false;
    auto* page = runningPage<dunedig::BonesPageLayer>(game);
    if (!page) return false;
    game.frame();
    placeEveryPiece(game, *page);
    game.step(1.5);  // the sponge's icon grows and washing starts
    if (!page->isSpongeMode()) return false;
    game.down({page->outlineRect().getMinX() + 10.f, page->outlineRect().getMidY()});
    game.frame();
    return true;
}

void playPuzzle(BenchGame& game, int frame)
{
    auto* page = runningPage<dunedig::BonesPageLayer>(game);
    if (!page) return;
    // Back and forth along the middle of the find, one move a frame: one row of cells is
    // washed, far from the share that makes it clean, so the sponge rubs all the time.
    const engine::Rect2 outline = page->outlineRect();
    const float left = outline.getMinX() + 10.f, right = outline.getMaxX() - 10.f;
    const int steps = 30;
    const int phase = frame % (2 * steps);
    const float share = float(phase < steps ? phase : 2 * steps - phase) / float(steps);
    game.move({left + (right - left) * share, outline.getMidY()});
}

bool openNotebook(BenchGame& game)
{
    chooseFirstSite();
    if (!openCataloguePage(game, dunedig::SCENE_BONES)) return false;
    auto* page = runningPage<dunedig::BonesPageLayer>(game);
    if (!page) return false;
    game.frame();
    page->openTaccuino();
    game.step(1.1);
    return page->getNotebook() != nullptr;
}

void playNotebook(BenchGame& game, int frame)
{
    auto* page = runningPage<dunedig::BonesPageLayer>(game);
    dunedig::InfoDinoPanel* notebook = page ? page->getNotebook() : nullptr;
    if (!notebook || !notebook->getTextView()) return;
    // The text dragged up and back down, half a second each way.
    const Point2 middle = BenchGame::centreOf(*notebook->getTextView());
    const int phase = frame % 60;
    if (phase == 0 || phase == 30) game.down(middle);
    if ((phase > 0 && phase < 15) || (phase > 30 && phase < 45)) {
        game.move(middle + Point2{0.f, (phase < 30 ? 1.f : -1.f) * 12.f * float(phase % 30)});
    }
    if (phase == 15 || phase == 45) game.up();
}

}  // namespace

bool openCataloguePage(BenchGame& game, int sceneType)
{
    engine::Scene* scene = dunedig::GameManager::getScene(static_cast<dunedig::SceneTypes>(sceneType), false);
    if (!scene) return false;
    game.director().replaceScene(scene);
    game.frames(2);
    return true;
}

std::vector<PagePlayer> allPagePlayers()
{
    auto noInput = [](BenchGame&, int) {};
    return {
        {"splash", openSplash, noInput},
        {"menu", openMenu, playMenu},
        {"gate", openGate, playGate},
        {"parents", openParentsPage, playParentsPage},
        {"map", openMap, playMap},
        {"piramide", openEntrance<dunedig::SCENE_PIRAMIDE>, playEntrance},
        {"sfinge", openEntrance<dunedig::SCENE_SFINGE>, playEntrance},
        {"terreno", openEntrance<dunedig::SCENE_TERRENO>, playEntrance},
        {"montagna", openEntrance<dunedig::SCENE_MONTAGNA>, playEntrance},
        {"dig", openDig, playDig},
        {"clean", openClean, playClean},
        {"puzzle", openPuzzle, playPuzzle},
        {"notebook", openNotebook, playNotebook},
    };
}

}  // namespace benchsupport
