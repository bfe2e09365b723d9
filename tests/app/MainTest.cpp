/*
 * Checks how the application object starts up: which instance is current, which values come from
 * the settings, what a first run stores and what the title scene finds. The tests build an AppRig,
 * call start() to get the Main and read its public members, while the rig's frame and clock
 * controls move time forward. Settings are shared by the whole process, so they have to be in
 * place before start() and reset after the checks. Where a second run matters, two rigs are given
 * the same storage folder, one after the other.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Main.h"
#include "app/MainShori.h"
#include "app/MyClickManager.h"
#include "app/MySound.h"
#include "app/Pro.h"
#include "app/SoundMaster.h"
#include "app/Tables.h"
#include "app/TextManager.h"
#include "platform/io/Settings.h"
#include "services/AdManager.h"
#include "services/BaseClass.h"
#include "services/MyTenjin.h"
#include "services/ServiceHost.h"
#include "store/MyDB.h"
#include "store/MySqlLite.h"
#include "store/Value.h"
#include "tests/support/AppRig.h"

namespace mellowcap {
namespace {

using testing::AppRig;

TEST(MainTest, FirstObjectIsTheInstanceAndASecondBuildsNothing) {
  AppRig rig;
  EXPECT_EQ(Main::getInstance(), nullptr);
  Main& first = rig.start();
  EXPECT_EQ(Main::getInstance(), &first);
  EXPECT_NE(first.pro, nullptr);
  EXPECT_NE(first.sceneController, nullptr);
  // Built directly, not through the rig, while the first is still alive. It must leave the
  // instance pointer alone and keep its own members null, so code has to go through getInstance()
  // to reach a working object.
  Main second;
  EXPECT_EQ(Main::getInstance(), &first);
  EXPECT_EQ(second.pro, nullptr);
  EXPECT_EQ(second.sceneController, nullptr);
  EXPECT_EQ(second.so, nullptr);
}

TEST(MainTest, TheApplicationObjectIsNeverTintedWhenPressed) {
  AppRig rig;
  Main& main = rig.start();
  // The handler is empty because only the entry matters. The flag is read from back(), so the
  // check relies on this registration being the newest in the list.
  main.myClickManager->addEventListener(rig.main, [](platform::PointerEvent&) {});
  EXPECT_TRUE(main.myClickManager->myClickArr.back()->meido_change_ng);
}

TEST(MainTest, TheApplicationObjectIsTheServicesHostWhileItLives) {
  {
    AppRig rig;
    // The host appears with start(), not with the rig's construction.
    EXPECT_EQ(ServiceHost::current(), nullptr);
    Main& main = rig.start();
    EXPECT_EQ(ServiceHost::current(), &main);
    // The lifecycle service was made by a field initialiser and took the application object in
    // its set-up; it suspends and resumes for the services.
    EXPECT_EQ(main.mainShori->main, &main);
    EXPECT_EQ(&main.lifecycle(), main.mainShori.get());
    EXPECT_EQ(main.frameRate(), 24);
    EXPECT_EQ(main.serverDomain(), main.domain);
    EXPECT_EQ(main.applicationPrefix(), "ruvo");
  }
  // The block has ended and the rig is gone, so the host pointer has to be null again and not
  // point at a dead object.
  EXPECT_EQ(ServiceHost::current(), nullptr);
}

TEST(MainTest, SettingsHaveTheirValuesAndHostsComeFromTheSettings) {
  {
    AppRig rig;
    Main& main = rig.start();
    EXPECT_EQ(main.appID, 154);
    EXPECT_EQ(main.appName, "Mellowcap");
    EXPECT_EQ(main.appPrefix, "ruvo");
    EXPECT_EQ(main.push_app_id, "qf-ruvo");
    EXPECT_EQ(main.fps, 24);
    EXPECT_EQ(main.rebootMinutes, 15u);
    EXPECT_EQ(main.displayHeightMax, 1270);
    EXPECT_EQ(main.chudanFlg, 0);
    EXPECT_FALSE(Main::TEST_FLAG);
  }
  {
    AppRig rig;
    platform::Settings settings = platform::Settings::fromArguments({"mellowcap", "--server", "http://127.0.0.1:8123/"});
    settings.values["privacyPolicyUrl"] = "https://example.org/p";
    settings.values["adUnitIdAndroidRV"] = "0123456789abcdef";
    settings.values["TENJIN_TOKEN"] = "TOKEN0123456789ABCDEFGHIJKLMNOPQ";
    platform::Settings::setCurrent(settings);
    Main& main = rig.start();
    EXPECT_EQ(main.domain, "127.0.0.1:8123");
    EXPECT_EQ(main.privacyPolicyUrl, "https://example.org/p");
    EXPECT_EQ(main.adUnitIdAndroidRV, "0123456789abcdef");
    // Not among the values set above: replacing one ad unit id leaves the other as it was.
    EXPECT_EQ(main.adUnitIdAndroidIS, "a2c0000000000154");
    EXPECT_EQ(main.mainShori->tenjin->TENJIN_TOKEN, "TOKEN0123456789ABCDEFGHIJKLMNOPQ");
    // A failed EXPECT does not leave the function, so this runs even then. Otherwise the values
    // would stay current for the tests that follow in this process.
    platform::Settings::reset();
  }
}

// The whole save crosses the network: https unless the setting names plain http.
TEST(MainTest, TheDataTransferSpeaksHttpsUnlessTheSettingNamesHttp) {
  // The match is exact: "HTTP" in capitals, "ftp" and an empty value all end up as https. A null
  // setting leaves the key out of the map altogether, which is a different case from storing an
  // empty string.
  const std::pair<const char*, const char*> cases[] = {
      {nullptr, "https"}, {"http", "http"}, {"https", "https"}, {"ftp", "https"}, {"HTTP", "https"}, {"", "https"},
  };
  for (const auto& [setting, scheme] : cases) {
    AppRig rig;
    platform::Settings settings = platform::Settings::fromArguments({"mellowcap", "--server", "127.0.0.1:8123"});
    if (setting) settings.values["dataTransferScheme"] = setting;
    platform::Settings::setCurrent(settings);
    Main& main = rig.start();
    EXPECT_EQ(main.so->transferServer().scheme, scheme) << (setting ? setting : "(none)");
    EXPECT_EQ(main.so->transferServer().host, "127.0.0.1:8123");
    EXPECT_EQ(main.so->transferServer().appId, 154);
    EXPECT_FALSE(main.dataIkouAtStart);
    platform::Settings::reset();
  }
  AppRig rig;
  // The switch takes no value. Its presence alone turns dataIkouAtStart on, which the runs in the
  // loop showed to be off without it.
  platform::Settings::setCurrent(platform::Settings::fromArguments({"mellowcap", "--data-transfer"}));
  EXPECT_TRUE(rig.start().dataIkouAtStart);
  platform::Settings::reset();
}

TEST(MainTest, StdYFollowsTheVisibleHeightDownToTheCap) {
  AppRig rig;
  Main& main = rig.start();
  // The rows fit half of 1120 minus the height, with the height capped at 1270. For 1137 that is
  // -17 / 2 = -8, rounded toward zero, and for 1138 it is -9. 1400 counts as 1270 and gives -75,
  // and a height below 1120 gives a positive value: 1000 gives 60.
  struct Case {
    int height;
    int stdY;
  } cases[] = {{1120, 0}, {1137, -8}, {1138, -9}, {1270, -75}, {1400, -75}, {1000, 60}};
  for (const Case& c : cases) {
    main.displayHeight = c.height;
    EXPECT_EQ(main.pro->getStdY(), c.stdY) << c.height;
  }
  // The width works the same way from 640: (640 - 840) / 2 = -100. A width of 1000 would give
  // -180, but the result stops at -120, the value for 880.
  main.displayWidth = 840;
  EXPECT_EQ(main.pro->getStdX(), -100);
  main.displayWidth = 1000;
  EXPECT_EQ(main.pro->getStdX(), -120);
}

TEST(MainTest, FirstRunWritesTheDefaultsAndALaterRunKeepsWhatThePlayerChose) {
  char pattern[] = "/tmp/mellowcap-runs-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array and not
  // a pointer to a literal.
  const std::string storage = mkdtemp(pattern);
  {
    AppRig rig(platform::DeviceProfile::desktop(), storage);
    Main& main = rig.start();
    const ValueMap& data = main.so->data;
    for (const char* key : {"op", "ed", "review", "soundNg", "loadOK", "tutorial"}) {
      // Asked separately so that a stored 0 is told apart from a key that was not written.
      EXPECT_TRUE(data.has(key)) << key;
      EXPECT_EQ(data.get(key).toInt(), 0) << key;
    }
    EXPECT_EQ(data.get("ini").toInt(), 1);
    EXPECT_EQ(data.get("install").toInt(), 1);  // stamped after the first-run keys
    main.so->data.set("soundNg", Value(1));
    main.so->data.set("review", Value(1));
    main.so->flush();
  }
  {
    AppRig rig(platform::DeviceProfile::desktop(), storage);
    Main& main = rig.start();
    // On this later run ini is the string "1". Code that checks the type of the value cannot count
    // on a number, while toInt() was enough on the first run.
    const Value ini = main.so->data.get("ini");
    EXPECT_TRUE(ini.isString());
    EXPECT_EQ(ini.toString(), "1");
    EXPECT_EQ(main.so->data.get("soundNg").toInt(), 1);
    EXPECT_EQ(main.so->data.get("review").toInt(), 1);
  }
  std::filesystem::remove_all(storage);
}

TEST(MainTest, SoundSwitchAtLaunchMutesFromTheFirstMusic) {
  for (int soundNg : {1, 0}) {
    char pattern[] = "/tmp/mellowcap-sound-XXXXXX";
    const std::string storage = mkdtemp(pattern);
    {
      AppRig first(platform::DeviceProfile::desktop(), storage);
      // The first rig only puts the switch into the save. The launch under test is the second one,
      // which finds it in the same folder.
      first.start().so->data.set("soundNg", Value(soundNg));
      first.main->so->flush();
    }
    {
      AppRig rig(platform::DeviceProfile::desktop(), storage);
      Main& main = rig.start();
      rig.runUntilStarted();
      rig.frames(2);
      // The title's music plays from its construction on, silent when the switch is off.
      EXPECT_EQ(main.soundMaster->sm->nowBGM, "bgm_main1");
      const auto& music = main.soundMaster->sm->mySoundBGMArr.at("bgm_main1");
      ASSERT_TRUE(music->soundChannel);
      EXPECT_TRUE(music->soundChannel->isPlaying());
      if (soundNg == 1) {
        EXPECT_EQ(music->soundChannel->volume(), 0);
      } else {
        EXPECT_GT(music->soundChannel->volume(), 0);
      }
    }
    std::filesystem::remove_all(storage);
  }
}

TEST(MainTest, SceneChangeInterstitialCheck) {
  AppRig rig;
  Main& main = rig.start();
  const IFSceneClass mainScene("MainScene", IFSceneClass::Factory());
  const IFSceneClass none;
  main.mainSceneClass = mainScene;
  struct Case {
    const char* name;
    IFSceneClass mae, tugi;
    int flg;
    int waitSeconds;
    bool expected;
  } cases[] = {
      {"main to main with the flag after 30 s", mainScene, mainScene, 1, 30, true},
      {"main to main with the flag after 29 s", mainScene, mainScene, 1, 29, false},
      {"main to main without the flag", mainScene, mainScene, 0, 30, false},
      {"the first change, with no scene left", none, main.titleSceneClass, 1, 30, false},
      {"title to main", main.titleSceneClass, mainScene, 1, 30, false},
  };
  for (const Case& c : cases) {
    // Every case starts its wait anew, then the virtual clock jumps ahead by the case's seconds,
    // given in milliseconds. 30 s is enough and 29 s is not.
    main.adManager->resetInterAdCondition();
    rig.runtime->virtualClock()->advance(c.waitSeconds * 1000LL);
    main.pro->setDougaInterFlg(c.flg);
    EXPECT_EQ(main.interAdCheckCallback(c.mae, c.tugi), c.expected) << c.name;
    // The check clears the flag whatever it answers, so a flag that is set serves one scene change
    // and must be set again for the next.
    EXPECT_EQ(main.pro->getDougaInterFlg(), 0) << c.name;
  }
}

TEST(MainTest, StartsOnTheTitleWithTheDataFilesLoadingFromTheFirstScene) {
  AppRig rig;
  Main& main = rig.start();
  // start() alone does not bring in the map data. The text is still empty here and is there after
  // the started state and two more frames, so code that runs during start() cannot use it.
  EXPECT_EQ(main.textManager->getLoadText(Tables::MAP_DATA_FILE), "");
  rig.runUntilStarted();
  EXPECT_EQ(main.sceneController->getStartClass(), main.titleSceneClass);
  rig.frames(2);
  EXPECT_NE(main.textManager->getLoadText(Tables::MAP_DATA_FILE), "");
  EXPECT_FALSE(main._tables->getKinokoData(1, 1).empty());
}

}  // namespace
}  // namespace mellowcap
