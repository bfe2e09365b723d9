#include <gtest/gtest.h>

#include "app/Loading.h"
#include "app/MySound.h"
#include "app/Pro.h"
#include "app/SoundMaster.h"
#include "platform/sound/SoundChannel.h"
#include "game/scenes/TitleScene.h"
#include "store/MySqlLite.h"
#include "tests/support/AppRig.h"
#include "tests/support/Player.h"

namespace mellowcap {
namespace {

using testing::AppRig;
using testing::Player;

// Launch, the title, Start, the main scene; the player leaves for 15 minutes and comes back to
// the title.
TEST(AppLifecyclePlay, LeavingForFifteenMinutesReturnsToTheTitle) {
  AppRig rig(platform::DeviceProfile::ios());
  Player player(rig);
  player.launch();
  Main& main = *rig.main;
  ASSERT_TRUE(rig.isOn(main.titleSceneClass));
  // The Start button wakes once the title has run a second and its animation has played.
  rig.frames(20);
  rig.agreeToConsent();
  rig.driver->tap("startButton");
  rig.frames(1);
  EXPECT_FALSE(rig.controller().isChanging());
  rig.frames(testing::kTitleReadyFrames);
  rig.agreeToConsent();
  ASSERT_TRUE(rig.driver->tap("startButton"));
  rig.frames(1);
  ASSERT_FALSE(rig.controller().isStarted());
  EXPECT_EQ(main.pro->getTitleSceneToMainScene(), 1);
  rig.runUntilStarted();
  ASSERT_TRUE(rig.isOn(main.mainSceneClass));
  rig.frames(30);

  rig.runtime->appEvents().raise(platform::AppEvents::Type::Deactivate);
  EXPECT_EQ(main.chudanFlg, 1);
  EXPECT_EQ(rig.runtime->loop().frameRate(), 0);
  rig.driver->waitMs(900 * 1000);
  rig.runtime->appEvents().raise(platform::AppEvents::Type::Activate);
  EXPECT_EQ(main.chudanFlg, 0);
  EXPECT_TRUE(rig.controller().isChanging());
  rig.runUntilStarted();
  EXPECT_TRUE(rig.isOn(main.titleSceneClass));
  // The main scene saved on its way out.
  EXPECT_EQ(main.so->data.get("loadOK").toInt(), 1);
}

TEST(AppLifecyclePlay, ShortAbsenceStaysOnTheMainScene) {
  AppRig rig(platform::DeviceProfile::android());
  Player player(rig);
  player.launch();
  ASSERT_TRUE(player.startFromTitle());
  Main& main = *rig.main;
  ASSERT_TRUE(rig.isOn(main.mainSceneClass));
  auto music = [&]() -> std::shared_ptr<platform::SoundChannel> {
    auto& tracks = main.soundMaster->sm->mySoundBGMArr;
    auto it = tracks.find(main.soundMaster->sm->nowBGM);
    return it == tracks.end() ? nullptr : it->second->soundChannel;
  };
  auto playing = [&] { return music() && music()->isPlaying(); };
  ASSERT_TRUE(playing());
  rig.runtime->appEvents().raise(platform::AppEvents::Type::Deactivate);
  EXPECT_FALSE(playing());
  rig.driver->waitMs(899 * 1000);
  rig.runtime->appEvents().raise(platform::AppEvents::Type::Activate);
  EXPECT_FALSE(rig.controller().isChanging());
  EXPECT_TRUE(rig.isOn(main.mainSceneClass));
  // The music goes on where it paused.
  EXPECT_TRUE(playing());
}

}  // namespace
}  // namespace mellowcap
