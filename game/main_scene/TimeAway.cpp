#include "game/main_scene/TimeAway.h"

#include <algorithm>
#include <cmath>

#include "app/GameServices.h"
#include "app/MyUtil.h"
#include "app/Pro.h"
#include "app/SysUtil.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/FeverEf.h"
#include "game/clips/FeverNokoriMC.h"
#include "game/clips/Kiri.h"
#include "game/clips/WindowKey.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/DougaMissPop.h"
#include "game/popups/HouchiBonusPop.h"
#include "services/BaseClass.h"
#include "store/Value.h"

namespace mellowcap {

namespace {

// Where the fever's mist and its time-left mark stand when a running fever is built again.
constexpr double kKiriX = 320, kKiriY = 560;
constexpr double kNokoriX = 320, kNokoriY = 178;
// A fever in progress is over after this much time away.
constexpr int kFeverLostSeconds = 300;
// One mushroom grows on the board for each this many seconds away.
constexpr int kSpawnSeconds = 30;
constexpr int kWeekSeconds = 604800;

// Writes now under `key` (with its own flush) when allowed or when no stamp counts yet.
void stampPause(const char* key, bool allowed) {
  if (!allowed && !std::isnan(TimeAway::storedStamp(key))) return;
  BaseClass::setForDB(key, Value(static_cast<double>(SysUtil::nowMs())), true);
}

}  // namespace

double TimeAway::storedStamp(const char* key) {
  const Value v = BaseClass::getFromDB(key, Value());
  double d = NaN;
  if (v.isNumber()) {
    d = v.toNumber();
  } else if (v.isString() && v.toString().find_first_not_of(" \t\r\n") != std::string::npos) {
    d = v.toNumber();
  }
  return std::isfinite(d) ? d : NaN;
}

double TimeAway::msAway(double stamp) { return std::min(MyUtil::getElapsedTime(stamp), CHUDAN_TIME_MAX); }

int TimeAway::secondsAway(double ms) {
  return static_cast<int>(std::min(std::floor(ms / 1000), static_cast<double>(kWeekSeconds)));
}

void TimeAway::chudan_money() {
  stampPause(MONEY_STAMP_KEY, scene_.services && scene_.services->flags().getChudanOK_money() == 1);
}

void TimeAway::chudan_other() {
  stampPause(OTHER_STAMP_KEY, scene_.services && scene_.services->flags().getChudanOK_other() == 1);
}

double TimeAway::bonusFor(double spec, int seconds) {
  constexpr int kHour = 3600, kTenHours = 36000, kFalling = kTenHours - kHour;
  const double t = seconds;
  if (seconds < kHour) return spec * t;
  const double g = (spec * GURAFU_K - spec) / kFalling;
  if (seconds < kTenHours) {
    const double u = t - kHour;
    return spec * kHour + (u * g + spec + spec) * u / 2;
  }
  return spec * kHour + (kFalling * g + spec + spec) * kFalling / 2 + spec * (t - kTenHours) * GURAFU_K;
}

void TimeAway::houchiBonus() {
  Pro* pro = scene_.services ? &scene_.services->flags() : nullptr;
  const double stamp = storedStamp(MONEY_STAMP_KEY);
  if (!std::isnan(stamp)) {
    const double ms = msAway(stamp);
    const int t = secondsAway(ms);
    if (ms < CHUDAN_TIME_MIN) {
      if (pro) pro->setChudanOK_money(1);
    } else {
      houchiMoney = bonusFor(scene_.wallet().spec, t);
      if (houchiMoney > 0 && getRewardHouchiBonus == 0) {
        if (pro) pro->setChudanOK_money(0);
        PopupPolling& popups = scene_.popups();
        popups.openPopup(popups.houchiBonusPop, "", scene_.layerPopDummy,
                         [this](HouchiBonusPop& popup) { popup._start(&scene_); });
        if (popups.dougaMissPop) popups.dougaMissPop->endAtOnce();
      } else if (!(houchiMoney > 0) && pro) {
        // Nothing earned (no income on the board): nothing is pending either, so the next
        // suspension may stamp afresh.
        pro->setChudanOK_money(1);
      }
      if (t >= HOUCHI_JISSEKI_MOKUHYOU * 3600) {
        scene_.achievements().houchiJisseki = 1;
        scene_.jissekiUpdate(JISSEKI_NO_HOUCHI, scene_.achievements().houchiJisseki);
      }
    }
  }
  if (pro) pro->setTitleSceneToMainScene(0);
}

void TimeAway::resumeStep() {
  const bool rewardPending = scene_.sprayer().getRewardKirifuki != 0 || scene_.fever().getRewardFever != 0 ||
                             scene_.orders().getRewardOrder != 0;
  const bool replay = scene_.services && scene_.services->flags().getPlayOpening() != 0;
  if ((scene_.tutorials().tutorialEvent & TUTORIAL_OPENING) != 0 && !replay && !rewardPending && scene_.fever().feverEvent == 0) {
    houchiBonus();
  }
  houchiOther();
}

void TimeAway::setRewardHouchiBonus() {
  getRewardHouchiBonus = 1;
  if (scene_.services) scene_.services->flags().setChudanOK_money(1);
  houchiMoney *= 2;
  scene_.wallet().money += houchiMoney;
  scene_.setMoney();
  if (auto& popup = scene_.popups().houchiBonusPop) {
    popup->setHouchiBonus();
    popup->showPaidLook();
  }
  scene_.countVideoReward();
}

void TimeAway::settleOnClose() {
  if (scene_.services) scene_.services->flags().setChudanOK_money(1);
  if (getRewardHouchiBonus == 0 && houchiMoney > 0) {
    scene_.wallet().money += std::min(houchiMoney, MONEY_MAX);
    scene_.setMoney();
  }
  getRewardHouchiBonus = 0;
}

void TimeAway::houchiOther() {
  const double stamp = storedStamp(OTHER_STAMP_KEY);
  if (!std::isnan(stamp)) {
    const int t = secondsAway(msAway(stamp));
    catchUpSprayer(t);
    catchUpFever(t);
    scene_.orders().orderSecond(t);
    scene_.dropper().spoSecond(t);
    catchUpSpawns(t);
    scene_.sprayer().kirifukiFukidashiUpdate();
    scene_.snail().gomiFukidashiUpdateMergeFuka();
    scene_.wallet().setSpec();
  }
  // The time counted here is left out of the next catch-up: a resume that goes on to the title
  // builds the scene again, and that construction catches up only what came after.
  chudanTimeOther = static_cast<double>(SysUtil::nowMs());
  BaseClass::setForDB(OTHER_STAMP_KEY, Value(chudanTimeOther), true);
  if (scene_.services) scene_.services->flags().setChudanOK_other(1);
}

void TimeAway::catchUpSprayer(int seconds) {
  Sprayer& sprayer = scene_.sprayer();
  if (sprayer.kirifukiKaifukuFlg > 0) {
    // The refill completes on the next second of game time.
    sprayer.kirifukiKaifukuTime = std::min(sprayer.kirifukiKaifukuTime + seconds, sprayer.kirifukiKaifukuTimeMax);
    return;
  }
  if (sprayer.kirifukiMax <= 0) return;
  // One charge back for each 900 / capacity seconds away.
  const double per = static_cast<double>(KIRIFUKI_KAIFUKU_MOKUHYOU_TIME) / sprayer.kirifukiMax;
  const double charges = std::floor(sprayer.kirifuki + seconds / per);
  sprayer.kirifuki = static_cast<int>(std::min(charges, static_cast<double>(sprayer.kirifukiMax)));
}

void TimeAway::catchUpFever(int seconds) {
  Fever& fever = scene_.fever();
  PopupPolling& clips = scene_.popups();
  if (seconds >= kFeverLostSeconds && fever.feverTime > 0) {
    fever.feverTime = 0;
    fever.feverInterval = FEVER_INTERVAL_MAX;
  }
  if (fever.feverInterval > 0) fever.feverInterval = countDown(fever.feverInterval, seconds);

  if (fever.feverInterval <= 0 && fever.feverTime > 0) {
    // A fever in progress goes on: from its opening show when it had not begun, else running
    // with its scenery built again.
    scene_.playBGM("bgm_main3");
    if (fever.feverTime == feverTimeOf(scene_.book().bookRank) && fever.feverEvent == 0) {
      fever.feverEvent = 1;
    } else {
      fever.feverEvent = 5;
      fever.setFeverEf();
      if (!clips.kiri) clips.kiri = StageClip::create<Kiri>();
      scene_.insertBelow(scene_.layerKiriDummy, clips.kiri);
      clips.kiri->x = kKiriX;
      clips.kiri->y = kKiriY;
      clips.kiri->visible = true;
      clips.kiri->gotoAndPlay(3);
      if (scene_.haikei) scene_.haikei->gotoAndPlay("open");
      if (!clips.feverNokoriMC) clips.feverNokoriMC = StageClip::create<FeverNokoriMC>();
      scene_.insertBelow(scene_.layerFeverDummy, clips.feverNokoriMC);
      clips.feverNokoriMC->x = kNokoriX;
      clips.feverNokoriMC->y = kNokoriY - scene_.saUe;
      clips.feverNokoriMC->visible = true;
      clips.feverNokoriMC->gotoAndPlay(3);
      if (clips.feverNokoriMC->nokoriText) clips.feverNokoriMC->nokoriText->setText(std::to_string(fever.feverTime));
    }
    if (scene_.feverButton) scene_.feverButton->gotoAndStop(2);
    hide(scene_.feverDougaButton);
    Tutility::toEnabled(scene_.feverButton, false);
    return;
  }

  scene_.playBGM("bgm_main1");
  fever.feverEvent = 0;
  releaseFeverScenery();
  if (scene_.haikei) scene_.haikei->gotoAndStop(1);
  if (scene_.feverButton) scene_.feverButton->gotoAndPlay(3);
  if (fever.feverInterval <= 0) {
    // A fever can be started: the button is ready and the video offer withdrawn.
    fever.turnFeverReady();
  } else {
    fever.showWaitLook();
    Tutility::toEnabled(scene_.feverButton, false);
  }
}

void TimeAway::releaseFeverScenery() {
  for (auto& effect : scene_.fever().feverEf) MainScene::releaseClip(effect);
  MainScene::releaseClip(scene_.popups().windowKey);
  MainScene::releaseClip(scene_.popups().kiri);
  MainScene::releaseClip(scene_.popups().feverNokoriMC);
}

void TimeAway::catchUpSpawns(int seconds) {
  Board& board = scene_.board();
  if (board.getMapAki() > 0) board.spawnOnFreeTiles(seconds / kSpawnSeconds);
  if (board.getMapAki() == 0) board.cellFullJissekiCheck();
}

}  // namespace mellowcap
