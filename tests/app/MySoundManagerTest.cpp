#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "MySoundTestRig.h"
#include "app/MySoundManager.h"

namespace mellowcap {
namespace {

using testing::SoundRig;

class SoundManager : public ::testing::Test {
 public:
  SoundManager() {
    SoundRig::addSound("t_music", 10000);
    SoundRig::addSound("t_loop", 1000);
    SoundRig::addSound("t_shot", 1000);
    SoundRig::addSound("t_se", 500);
    sm = std::make_unique<MySoundManager>(&r.main);
    sm->addBGM("music", "t_music", 0, 30000, 1.5);
    sm->addBGM("loop", "t_loop", 80, 30000, 1.0);
    sm->addBGM("shot", "t_shot", 0, 1, 1.2);
    sm->addSE("se", "t_se", 0, 1, 0.9);
  }
  MySound& bgm(const std::string& n) { return *sm->mySoundBGMArr.at(n); }
  MySound& se(const std::string& n) { return *sm->mySoundSEArr.at(n); }
  // The gain the current play of a sound runs at on the device, or -1 with no channel.
  double gainOf(MySound& s) { return s.soundChannel ? r.device->voiceGain(s.soundChannel->voiceId()) : -1; }

  SoundRig r;
  std::unique_ptr<MySoundManager> sm;
};

TEST_F(SoundManager, RegistrationKeepsTheFirstCapsVolumesAndCountsAtLeastOnePlay) {
  sm->addBGM("music", "t_shot", 500, 1, 0.1);  // a second registration changes nothing
  sm->addSE("", "t_se", 0, 1, 1.0);
  sm->addSE("loud", "t_se", 0, 0, 4.0);
  EXPECT_EQ(bgm("music").SoundClass, "t_music");
  EXPECT_EQ(sm->mySoundSEArr.count(""), 0u);
  EXPECT_DOUBLE_EQ(se("loud").defVol, 2.5);
  EXPECT_EQ(se("loud").loops, 1);
  EXPECT_FALSE(bgm("music").sound);  // nothing is loaded before a play
}

TEST_F(SoundManager, PlayBgmKeepsTheCurrentTrackForItsOwnNameAndForUnknownNames) {
  sm->playBGM("music");
  auto first = bgm("music").soundChannel;
  ASSERT_TRUE(first);
  EXPECT_DOUBLE_EQ(gainOf(bgm("music")), 1.5);
  r.play(500);
  sm->playBGM("music");
  EXPECT_EQ(bgm("music").soundChannel, first);  // not restarted
  sm->playBGM("no_such_track");
  EXPECT_EQ(sm->nowBGM, "music");
  EXPECT_TRUE(first->isPlaying());

  // Another track replaces it, and the replaced one lets go of its data.
  sm->playBGM("shot");
  EXPECT_TRUE(first->isStopped());
  EXPECT_FALSE(bgm("music").sound);
  EXPECT_EQ(sm->nowBGM, "shot");

  // A finished one-shot stays the current track: asking for it again brings back nothing.
  r.play(1100);
  EXPECT_EQ(bgm("shot").playFlg, 0);
  EXPECT_FALSE(bgm("shot").soundChannel);
  sm->playBGM("shot");
  EXPECT_FALSE(bgm("shot").soundChannel);
  EXPECT_EQ(r.device->activeCount(), 0u);
}

TEST_F(SoundManager, ARepeatingTrackRestartsFromItsOffsetEachTime) {
  sm->playBGM("loop");
  MySound& s = bgm("loop");
  EXPECT_DOUBLE_EQ(s.soundChannel->position(), 80);
  EXPECT_EQ(s.soundLen, 9);  // (1000 - 80) / 100
  std::vector<double> starts;
  auto seen = s.soundChannel.get();
  for (int i = 0; i < 100; ++i) {
    r.frame(42);
    if (s.soundChannel.get() != seen) {
      seen = s.soundChannel.get();
      starts.push_back(s.soundChannel->position());
    }
  }
  // 4200 ms of play: a repetition every 920 ms, each from 80 ms, picked up at the next frame.
  ASSERT_EQ(starts.size(), 4u);
  for (double p : starts) EXPECT_LT(p, 80 + 42 + 1);
  for (double p : starts) EXPECT_GE(p, 80);
  EXPECT_EQ(s.loop_cnt, 4);
  EXPECT_EQ(s.playFlg, 1);
}

TEST_F(SoundManager, ASixthEffectEvictsTheOneStartedLongestAgoEvenALoopThatPlays) {
  SoundRig::addSound("t_long", 5000);
  sm->addSE("roll", "t_long", 0, 30000, 1.0);
  for (int i = 1; i <= 5; ++i) sm->addSE("e" + std::to_string(i), "t_long", 0, 1, 1.0);
  sm->addSE("short", "t_se", 0, 1, 1.0);
  sm->playSE("roll");
  for (int i = 1; i <= 3; ++i) {
    r.frame(10);
    sm->playSE("e" + std::to_string(i));
  }
  r.frame(10);
  sm->playSE("short");
  r.play(600);  // "short" has finished: it keeps its place
  EXPECT_EQ(se("short").playFlg, 0);
  EXPECT_TRUE(sm->inCache("short"));
  EXPECT_TRUE(se("roll").soundChannel->isPlaying());

  sm->playSE("e1");  // again: already in the cache, nothing leaves
  EXPECT_EQ(sm->cacheSEArray.size(), 5u);
  EXPECT_TRUE(se("roll").soundChannel);

  r.frame(10);
  sm->playSE("e4");
  EXPECT_EQ(sm->cacheSEArray.size(), 5u);
  EXPECT_FALSE(sm->inCache("roll"));
  EXPECT_EQ(se("roll").playFlg, 0);
  EXPECT_FALSE(se("roll").soundChannel);
  EXPECT_FALSE(se("roll").sound);
  EXPECT_TRUE(sm->inCache("e4"));

  // Next out is "e2": "e1" was restarted since.
  r.frame(10);
  sm->playSE("e5");
  EXPECT_FALSE(sm->inCache("e2"));
  EXPECT_TRUE(sm->inCache("e1"));
}

TEST_F(SoundManager, PlayingAPlayingEffectRestartsItOnItsOneChannel) {
  sm->playSE("se");
  r.play(200);
  auto before = se("se").soundChannel;
  sm->playSE("se");
  EXPECT_TRUE(before->isStopped());
  EXPECT_DOUBLE_EQ(se("se").soundChannel->position(), 0);
  EXPECT_EQ(r.device->activeCount(), 1u);
}

// The fade-out table of a 1.5 gain over 1500 ms: 15 steps of 0.1.
std::vector<double> fadeGains(SoundManager& t, MySound& s, int frames) {
  std::vector<double> gains;
  for (int i = 0; i < frames && s.soundChannel; ++i) {
    t.r.frame(42);
    if (!s.soundChannel) break;
    const double g = t.gainOf(s);
    if (gains.empty() || gains.back() != g) gains.push_back(g);
  }
  return gains;
}

TEST_F(SoundManager, A1500MsFadeOutTakesFifteenStepsOfPlaybackAndStopsTheTrack) {
  sm->playBGM("music");
  r.play(300);
  sm->stopFadeBGM(1500);
  MySound& s = bgm("music");
  EXPECT_EQ(s.fadeLen, 15);
  ASSERT_EQ(s.fadeArray.size(), 16u);
  const double startPos = s.soundChannel->position();
  auto gains = fadeGains(*this, s, 10);
  sm->playBGM("music");  // the current name again: the fade goes on
  EXPECT_EQ(s.fadeFlg, 1);
  auto rest = fadeGains(*this, s, 100);
  gains.insert(gains.end(), rest.begin(), rest.end());
  gains.erase(std::unique(gains.begin(), gains.end()), gains.end());
  ASSERT_EQ(gains.size(), 14u);
  for (size_t i = 0; i < gains.size(); ++i) EXPECT_NEAR(gains[i], 1.5 - 0.1 * (i + 1), 1e-9) << i;
  EXPECT_FALSE(s.soundChannel);
  EXPECT_EQ(sm->nowBGM, "");
  // The first step comes at the next frame, each further one as playback enters a new 100 ms.
  EXPECT_GE(s.chudan_position - startPos, 1350);
  EXPECT_LE(s.chudan_position - startPos, 1500);
}

TEST_F(SoundManager, TheSwitchHaltsAFadeAndSwitchingOnLetsItGoOn) {
  sm->playBGM("music");
  r.play(300);
  sm->stopFadeBGM(1500);
  MySound& s = bgm("music");
  r.play(500);
  const int halted = s.fadeCnt;
  EXPECT_GT(halted, 2);
  sm->volOffBGM();
  EXPECT_DOUBLE_EQ(gainOf(s), 0);
  r.play(3000);  // well past the fade's end, but it waits
  EXPECT_EQ(s.fadeCnt, halted);
  EXPECT_TRUE(s.soundChannel);
  sm->volOnBGM();
  EXPECT_DOUBLE_EQ(gainOf(s), 1.5);  // at once to its registered volume
  r.frame(42);
  EXPECT_EQ(s.fadeCnt, halted + 1);
  EXPECT_NEAR(gainOf(s), s.fadeArray[static_cast<size_t>(halted + 1)], 1e-9);
  r.play(2000);
  EXPECT_EQ(sm->nowBGM, "");
}

TEST_F(SoundManager, MutedFadesRunOnSilentlyAndEndTheTrack) {
  // Muted during the fade and kept past its end: nothing is heard after the unmute.
  sm->playBGM("music");
  r.play(300);
  sm->stopFadeBGM(1500);
  r.play(300);
  sm->mute(true);
  EXPECT_TRUE(sm->isMuted());
  EXPECT_TRUE(sm->isMutedFromSystem());
  EXPECT_DOUBLE_EQ(gainOf(bgm("music")), 0);
  r.play(2000);
  EXPECT_EQ(sm->nowBGM, "");
  sm->unMute(true);
  EXPECT_EQ(r.device->activeCount(), 0u);

  // A fade started under the mute fades from 0: silent after the unmute until it ends.
  sm->playBGM("music");
  MySound& s = bgm("music");
  EXPECT_DOUBLE_EQ(gainOf(s), 1.5);
  sm->mute(true);
  sm->stopFadeBGM(1500);
  for (double v : s.fadeArray) EXPECT_DOUBLE_EQ(v, 0);
  sm->unMute(true);
  r.play(500);
  EXPECT_DOUBLE_EQ(gainOf(s), 0);
  r.play(1500);
  EXPECT_FALSE(s.soundChannel);
}

TEST_F(SoundManager, TheUserMuteAndTheSwitchAreIndependent) {
  sm->playBGM("music");
  sm->mute();
  EXPECT_FALSE(sm->isMutedFromSystem());
  sm->volOnBGM();  // the stored volume changes, the channel stays silent
  EXPECT_DOUBLE_EQ(gainOf(bgm("music")), 0);
  EXPECT_DOUBLE_EQ(bgm("music")._soundTran, 1.5);
  sm->volOffBGM();
  sm->unMute();
  EXPECT_DOUBLE_EQ(gainOf(bgm("music")), 0);  // still switched off
  sm->volOnBGM();
  EXPECT_DOUBLE_EQ(gainOf(bgm("music")), 1.5);
  // A sound started while switched off starts silent.
  sm->volOffSE();
  sm->playSE("se");
  EXPECT_DOUBLE_EQ(gainOf(se("se")), 0);
}

TEST_F(SoundManager, StopFadeOnAFinishedTrackStopsItAndKeepsItsName) {
  sm->playBGM("shot");
  r.play(1100);
  ASSERT_FALSE(bgm("shot").soundChannel);
  ASSERT_TRUE(bgm("shot").sound);  // a finished play keeps its data
  sm->stopFadeBGM(1500);
  EXPECT_EQ(sm->nowBGM, "shot");
  EXPECT_FALSE(bgm("shot").sound);
  EXPECT_EQ(bgm("shot").fadeFlg, 0);
}

TEST_F(SoundManager, SuspensionPausesWhereItWasAndResumesFromThere) {
  sm->playBGM("shot");
  sm->playSE("se");
  r.play(420);
  r.main.chudanFlg = 1;
  sm->chudanBGM();
  sm->chudanSEAll();
  MySound& shot = bgm("shot");
  EXPECT_EQ(shot.chudanFlg, 1);
  EXPECT_FALSE(shot.soundChannel);
  EXPECT_FALSE(shot.sound);
  EXPECT_NEAR(shot.chudan_position, 420, 1);
  EXPECT_EQ(r.device->activeCount(), 0u);
  sm->chudanBGM();  // paused ones are left alone
  EXPECT_EQ(shot.chudanFlg, 1);
  r.play(5000);

  r.main.chudanFlg = 0;
  sm->rePlayBGM();
  sm->rePlaySEAll();
  ASSERT_TRUE(shot.soundChannel);
  EXPECT_NEAR(shot.soundChannel->position(), 420, 1);
  EXPECT_FALSE(sm->inCache("se"));  // a resumed effect is not put back into the cache
  r.play(540);
  EXPECT_TRUE(shot.soundChannel);
  r.play(100);
  EXPECT_FALSE(shot.soundChannel);  // the one-shot ends at its end
  EXPECT_EQ(shot.playFlg, 0);

  // A repeating track resumes from its position and then repeats from its offset.
  sm->playBGM("loop");
  r.play(630);
  r.main.chudanFlg = 1;
  sm->chudanBGM();
  const int at = bgm("loop").chudan_position;
  r.main.chudanFlg = 0;
  sm->rePlayBGM();
  EXPECT_NEAR(bgm("loop").soundChannel->position(), at, 1e-9);
  r.play(1000 - at + 50);
  EXPECT_LT(bgm("loop").soundChannel->position(), 80 + 100);
  EXPECT_EQ(bgm("loop").playFlg, 1);
}

TEST_F(SoundManager, RequestsWhileSuspendedAreDroppedNotQueued) {
  sm->playBGM("music");
  r.main.chudanFlg = 1;
  sm->chudanBGM();
  sm->playSE("se");
  sm->playBGM("shot");
  sm->stopBGM();
  sm->volOffBGM();
  EXPECT_EQ(sm->nowBGM, "music");
  EXPECT_EQ(bgm("music").offFlg, 0);
  EXPECT_EQ(r.device->activeCount(), 0u);
  r.main.chudanFlg = 0;
  sm->rePlayBGM();
  sm->rePlaySEAll();
  r.play(200);
  EXPECT_FALSE(se("se").soundChannel);
  EXPECT_FALSE(bgm("shot").soundChannel);
  EXPECT_TRUE(bgm("music").soundChannel);
}

TEST_F(SoundManager, ASceneChangeReleasesWhatIsNotPlaying) {
  sm->playSE("se");
  sm->playBGM("music");
  r.play(600);
  ASSERT_TRUE(se("se").sound);
  sm->no_play_del_all();
  EXPECT_FALSE(se("se").sound);
  EXPECT_FALSE(sm->inCache("se"));
  EXPECT_TRUE(bgm("music").sound);
}

TEST_F(SoundManager, AFadeInRisesToTheRegisteredVolume) {
  sm->playFadeBGM("music", 1000);
  MySound& s = bgm("music");
  EXPECT_DOUBLE_EQ(gainOf(s), 0);
  EXPECT_EQ(s.fadeFlg, 2);
  r.play(520);
  EXPECT_NEAR(gainOf(s), 0.75, 0.16);
  r.play(600);
  EXPECT_DOUBLE_EQ(gainOf(s), 1.5);
  EXPECT_EQ(s.fadeFlg, 0);
}

TEST_F(SoundManager, AnEnvelopeIsFollowedStepByStep) {
  // setLoopFedeBGM: up over the first 300 ms and down over the last 300 ms of every play.
  sm->setLoopFedeBGM("music", 300);
  MySound& s = bgm("music");
  EXPECT_EQ(s.posArr, (std::vector<int>{0, 3, 97, 100}));
  EXPECT_EQ(s.loopFlg, 1);
  EXPECT_DOUBLE_EQ(s.volumeArr[0], 0);
  EXPECT_DOUBLE_EQ(s.volumeArr[1], 0.5);
  EXPECT_DOUBLE_EQ(s.volumeArr[50], 1.5);
  EXPECT_DOUBLE_EQ(s.volumeArr[99], 0.5);
  sm->playBGM("music");
  EXPECT_DOUBLE_EQ(gainOf(s), 0);
  r.play(150);
  EXPECT_DOUBLE_EQ(gainOf(s), 1.0);
  r.play(300);
  EXPECT_DOUBLE_EQ(gainOf(s), 1.5);

  // A point past the end moves the end point; clearing it leaves no envelope.
  sm->insertVolSE("se", 90000, 0.2);
  EXPECT_EQ(se("se").posArr, (std::vector<int>{5}));
  EXPECT_EQ(se("se").loopFlg, 0);
  sm->resetSE("se");
  EXPECT_EQ(se("se").namiFlg, 0);
  EXPECT_TRUE(se("se").posArr.empty());
}

}  // namespace
}  // namespace mellowcap
