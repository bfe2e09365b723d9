#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Main.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/WaterMC1.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/DougaMissPop.h"
#include "game/popups/FeverDougaPop.h"
#include "game/popups/KirifukiKaifukuDougaPop.h"
#include "game/popups/KirifukiKaifukuPop.h"
#include "game/popups/MenuPop.h"
#include "platform/shell/HeadlessDriver.h"
#include "services/BaseClass.h"
#include "store/Value.h"
#include "tests/support/BoardScenario.h"
#include "tests/support/MainSceneRig.h"

namespace mellowcap {
namespace {

namespace fs = std::filesystem;
using testing::BoardScenario;
using testing::MainSceneRig;

// A player in the main scene: the menu (sound off, judging by mushroom), the last spray that
// empties the sprayer, the refill screen with droplets caught and a ticket spent, the water
// flying onto the sprayer, and the fever's video offer on a desktop without videos.
class MenuRefillScenario : public BoardScenario {};

TEST_F(MenuRefillScenario, MenuRefillScreenAndFeverOffer) {
  // A saved game past its tutorials, with one sprayer ticket and the sprayer's last charge.
  rig_->put("loadOK", Value(int32_t{1}));
  rig_->put("ini", Value(int32_t{1}));
  rig_->put("tutorialEvent", Value(int32_t{MainScene::TUTORIAL_END}));
  rig_->put("kinokoMaxRank", Value(int32_t{8}));
  rig_->put("pageNoMax", Value(int32_t{6}));
  rig_->put("pageNo", Value(int32_t{6}));
  rig_->put("kirifuki", Value(int32_t{1}));
  rig_->put("kirifukiTicket", Value(int32_t{1}));
  auto scene = rig_->enter();
  ASSERT_TRUE(scene);
  frames(30);

  // The menu: sound off, touches judged by mushroom, closed.
  tapOn(child(scene->header, "menuButton"));
  auto menu = scene->popups().menuPop;
  ASSERT_TRUE(menu);
  frames(16);
  tapOn(child(menu->pop, "soundButton"));
  EXPECT_EQ(BaseClass::getFromDB("soundNg", Value(0)).toInt(), 1);
  tapOn(child(menu->pop, "hanteiKinokoButton"));
  EXPECT_EQ(scene->hanteiCellKinoko, 1);
  shoot("scenario-menu.png");
  tapOn(child(menu->pop, "closeButton"));
  ASSERT_TRUE(frameUntil([&] { return !scene->popups().menuPop; }, 40));
  menu.reset();

  // The last charge sprays: the sprayer empties and its bubble invites to the refill screen.
  Sprayer& sprayer = scene->sprayer();
  ASSERT_EQ(sprayer.kirifuki, 1);
  ASSERT_EQ(sprayer.kirifukiTicket, 1);
  auto sprayButton = childClip(scene->footer, "kirifukiButton");
  tapOn(sprayButton);
  frames(2);
  ASSERT_EQ(sprayer.kirifuki, 0);
  ASSERT_EQ(sprayer.kirifukiKaifukuFlg, 1);
  ASSERT_EQ(sprayButton->currentFrame(), 3);
  frames(16);
  tapOn(child(scene->footer, "kirifukiFukidashi"));
  auto screen = scene->popups().kirifukiKaifukuPop;
  ASSERT_TRUE(screen);
  ASSERT_TRUE(frameUntil([&] { return screen->waku->currentFrame() == 14; }, 80));

  // A finger swept across the panel over every droplet showing.
  const int before = sprayer.kirifukiKaifukuTime;
  int caught = 0;
  for (int i = 1; i <= KirifukiKaifukuPop::SUITEKI_MAX; ++i) {
    const auto& drop = screen->suiteki[i];
    if (!drop->visible || screen->suitekiEvent[i] != 0) continue;
    const auto at = drop->localToGlobal({0, 0});
    rig_->app.driver->press(at.x, at.y);
    frames(1);
    rig_->app.driver->release(at.x, at.y);
    ++caught;
    if (caught == 5) break;
  }
  frames(2);
  shoot("scenario-refill-droplets.png");
  ASSERT_TRUE(frameUntil([&] { return sprayer.kirifukiKaifukuTime >= before + 2 * caught; }, 60));

  // Refill now: the offer in its ticket look, and the ticket spent.
  tapOn(child(screen->waku, "dougaButton"));
  auto offer = scene->popups().kirifukiKaifukuDougaPop;
  ASSERT_TRUE(offer);
  frames(16);
  shoot("scenario-refill-offer.png");
  tapOn(child(offer->pop, "dougaButton"));
  EXPECT_EQ(sprayer.kirifukiTicket, 0);
  ASSERT_TRUE(frameUntil([&] { return sprayer.waterMC1 && sprayer.waterMC1->parent() == scene.get(); }, 60));
  frames(20);
  shoot("scenario-refill-water.png");
  ASSERT_TRUE(frameUntil([&] { return !scene->popups().kirifukiKaifukuPop; }, 200));
  EXPECT_EQ(sprayer.kirifuki, sprayer.kirifukiMax);
  EXPECT_EQ(sprayButton->currentFrame(), 1);
  screen.reset();
  offer.reset();

  // The fever's video offer: on the desktop no video is ready, so the notice comes.
  scene->fever().feverInterval = 1000;
  frames(24 * 2);
  ASSERT_TRUE(scene->feverDougaButton->visible);
  ASSERT_TRUE(frameUntil([&] { return scene->feverDougaButton->currentFrame() == 24; }, 40));
  tapOn(scene->feverDougaButton);
  auto fever = scene->popups().feverDougaPop;
  ASSERT_TRUE(fever);
  frames(16);
  tapOn(child(fever->pop, "dougaButton"));
  ASSERT_TRUE(scene->popups().dougaMissPop);
  frames(16);
  shoot("scenario-fever-offer-miss.png");
  tapOn(child(scene->popups().dougaMissPop->pop, "closeButton"));
  ASSERT_TRUE(frameUntil([&] { return !scene->popups().dougaMissPop; }, 40));
  tapOn(child(fever->pop, "closeButton"));
  ASSERT_TRUE(frameUntil([&] { return !scene->popups().feverDougaPop; }, 40));
}

}  // namespace
}  // namespace mellowcap
