/*
 * Runs the application's real sound table against the silent device, through both SoundMaster and
 * the static SoundDG. The fixture fills the shared library from a synthesised set, and start()
 * then builds a facade over the rig's Main and registers it with SoundDG. The stored "soundNg"
 * value has to be in place before start(), because the off flags are expected to match it as soon
 * as start() returns. Tests then play by name and read channels, gains and the device's count of
 * active voices.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MySoundTestRig.h"
#include "app/SoundDG.h"
#include "app/SoundMaster.h"
#include "platform/sound/SoundBank.h"
#include "store/MySqlLite.h"

namespace mellowcap {
namespace {

using testing::SoundRig;

// The synthesised set, made once for the whole program.
const platform::SoundLibrary& bank() {
  static platform::SoundLibrary lib;
  // The comma expression runs install once, when this static is initialised, and lib is already
  // constructed by then. Later calls return the same filled library.
  static const bool installed = (platform::SoundBank::install(lib), true);
  (void)installed;
  return lib;
}

class SoundTable : public ::testing::Test {
 protected:
  // The rig member is built before this body runs, and its constructor empties the shared library,
  // so the sounds are added to a fresh one for each test.
  SoundTable() {
    for (const auto& name : bank().names()) platform::SoundLibrary::shared().add(name, bank().find(name));
  }
  // This body runs before the rig is destroyed, so SoundDG does not keep a pointer to a Main that
  // is gone.
  ~SoundTable() override { SoundDG::main = nullptr; }

  // Builds the facade as the application does at start: the facade, then the switch twice.
  SoundMaster& start() {
    r.main.soundMaster = std::make_shared<SoundMaster>(&r.main);
    SoundDG::regist(&r.main);
    r.main.soundMaster->muteSet();
    return *r.main.soundMaster;
  }
  // Returning -1 keeps "no channel" apart from a channel playing at gain 0, which the tests on the
  // switch rely on.
  double gainOf(MySound& s) { return s.soundChannel ? r.device->voiceGain(s.soundChannel->voiceId()) : -1; }

  SoundRig r;
};

TEST_F(SoundTable, RegistersEveryEffectAndTrackOverASoundOfTheSet) {
  SoundMaster& master = start();
  EXPECT_EQ(master.sm->mySoundSEArr.size(), 34u);
  EXPECT_EQ(master.sm->mySoundBGMArr.size(), 11u);
  for (auto* table : {&master.sm->mySoundSEArr, &master.sm->mySoundBGMArr}) {
    for (auto& [name, s] : *table) EXPECT_TRUE(bank().has(s->SoundClass)) << name;
  }
  EXPECT_EQ(master.sm->mySoundSEArr.at("se_titleMoji2")->SoundClass, "se_titleMoji");
  EXPECT_EQ(master.sm->mySoundBGMArr.at("bgm_main1")->startTime, 80);
  EXPECT_EQ(master.sm->mySoundBGMArr.at("bgm_main1")->loops, 30000);
  EXPECT_EQ(master.sm->mySoundSEArr.at("se_shikkeRankUp")->startTime, 200);
}

TEST_F(SoundTable, TheTwoTitleSoundsShareTheirSoundButNotTheirChannel) {
  SoundMaster& master = start();
  master.playSE("se_titleMoji");
  r.frame(42);
  master.playSE("se_titleMoji2");
  auto& one = *master.sm->mySoundSEArr.at("se_titleMoji");
  auto& two = *master.sm->mySoundSEArr.at("se_titleMoji2");
  ASSERT_TRUE(one.soundChannel && two.soundChannel);
  EXPECT_NE(one.soundChannel, two.soundChannel);
  // An effect has one channel of its own, so starting the second name must not cut off the first,
  // although both use the same sound.
  EXPECT_TRUE(one.soundChannel->isPlaying());
  EXPECT_EQ(one.sound, two.sound);
}

TEST_F(SoundTable, TheMainMusicIsNotRestartedWhenAskedForAgain) {
  SoundMaster& master = start();
  master.playBGM("bgm_main1");
  auto first = master.sm->mySoundBGMArr.at("bgm_main1")->soundChannel;
  r.play(1000);
  master.playBGM("bgm_main1");
  EXPECT_EQ(master.sm->mySoundBGMArr.at("bgm_main1")->soundChannel, first);
  master.playSE("se_unknownName");  // a typing error plays nothing and reports nothing
  // The one active voice is the music; the unknown name added none.
  EXPECT_EQ(r.device->activeCount(), 1u);
}

TEST_F(SoundTable, TheSwitchAtStartFollowsTheStoredKey) {
  struct Case {
    const char* what;
    Value stored;
    bool has;
    int offFlg;
  } cases[] = {
      {"absent", Value(), false, 0},
      {"0", Value(0), true, 0},
      {"1", Value(1), true, 1},
      {"the text 1", Value("1"), true, 1},
  };
  ASSERT_TRUE(r.main.so);
  for (const auto& c : cases) {
    if (c.has) {
      r.main.so->data.set("soundNg", c.stored);
    } else {
      r.main.so->data.remove("soundNg");
    }
    // Each case builds a new facade, so no off flag carries over from the case before.
    SoundMaster& master = start();
    for (auto* table : {&master.sm->mySoundSEArr, &master.sm->mySoundBGMArr}) {
      for (auto& [name, s] : *table) EXPECT_EQ(s->offFlg, c.offFlg) << c.what << " " << name;
    }
    master.playBGM("bgm_main1");
    // Switched off, the track still plays, on a channel at gain 0. A track that had not started
    // would give -1 and fail.
    EXPECT_DOUBLE_EQ(gainOf(*master.sm->mySoundBGMArr.at("bgm_main1")), c.offFlg ? 0.0 : 1.5) << c.what;
    master.stopBGM();
  }
}

TEST_F(SoundTable, TheFacadesVolumeSwitchesSetAPlayingClickAndTheMusicAtOnce) {
  ASSERT_TRUE(r.main.so);
  r.main.so->data.set("soundNg", Value(1));
  SoundMaster& master = start();
  master.playBGM("bgm_main1");
  auto& music = *master.sm->mySoundBGMArr.at("bgm_main1");
  auto& click = *master.sm->mySoundSEArr.at("se_button");
  EXPECT_DOUBLE_EQ(gainOf(music), 0);

  // Switching on: the click starts first, silent, and becomes audible with the music at once.
  master.playSE("se_button");
  // The click has a channel although it is silent, which is what lets volOnSE raise it below
  // without playing it again.
  EXPECT_DOUBLE_EQ(gainOf(click), 0);
  master.volOnBGM();
  master.volOnSE();
  EXPECT_DOUBLE_EQ(gainOf(click), 1.0);
  EXPECT_DOUBLE_EQ(gainOf(music), 1.5);

  // Switching off: the click is cut to silence.
  master.playSE("se_button");
  master.volOffBGM();
  master.volOffSE();
  EXPECT_DOUBLE_EQ(gainOf(click), 0);
  EXPECT_DOUBLE_EQ(gainOf(music), 0);
}

TEST_F(SoundTable, TheStaticFacadeDoesNothingBeforeItIsRegistered) {
  // With no Main registered, both calls below return without starting a voice; start() then
  // registers one, and the same two calls give two voices.
  SoundDG::main = nullptr;
  SoundDG::playSE("se_button");
  SoundDG::playBGM("bgm_main1");
  EXPECT_EQ(r.device->activeCount(), 0u);
  start();
  SoundDG::playBGM("bgm_main1");
  SoundDG::playSE("se_button");
  EXPECT_EQ(r.device->activeCount(), 2u);
  SoundDG::stopBGM();
  SoundDG::stopSE("se_button");
  EXPECT_EQ(r.device->activeCount(), 0u);
}

}  // namespace
}  // namespace mellowcap
