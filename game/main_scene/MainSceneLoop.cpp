// The main scene's per-frame loop: 29 phases in a fixed order on every frame, with no early
// exit, and the game clocks of its first three phases.
#include <algorithm>

#include "app/BaseClass.h"
#include "app/Main.h"
#include "app/MyUtil.h"
#include "app/Pro.h"
#include "app/Sutility.h"
#include "app/SysUtil.h"
#include "app/Tables.h"
#include "app/Tutility.h"
#include "game/clips/FeverNokoriFive.h"
#include "game/clips/FeverNokoriMC.h"
#include "game/clips/KinokoEne.h"
#include "game/main_scene/MainScene.h"
#include "game/pieces/Chara.h"
#include "game/pieces/Kinoko.h"
#include "platform/display/TextField.h"
#include "store/Value.h"

namespace mellowcap {

namespace {

void setText(const MainSceneState::ClipPtr& parent, const char* name, const std::string& text) {
  if (!parent) return;
  if (auto field = parent->getChild<platform::TextField>(name)) field->setText(text);
}

void setVisible(const std::shared_ptr<platform::DisplayObject>& object, bool on) {
  if (object) object->visible = on;
}

}  // namespace

void MainScene::play_loop() {
  playTimePhase();                 // 1
  gameTimeRuns_ = computeGameTimeRuns();  // 2
  gameTimePhase();                 // 3
  pressAndDragPhase();             // 4
  kirifukiPressPhase();            // 5
  buttonPhase();                   // 6
  releasePhase();                  // 7
  kirifukiReleasePhase();          // 8
  cellMarkPulsePhase();            // 9
  mergeDriverPhase();              // 10
  kinokoChangePhase();             // 11
  mergeGuidePhase();               // 12
  bookJoukaPhase();                // 13
  bookRankUpPhase();               // 14
  comboLabelPhase();               // 15
  spoAnimationPhase();             // 16
  newKinokoPhase();                // 17
  rankLabelPhase();                // 18
  feverPhase();                    // 19
  lineupPhase();                   // 20
  visitorPhase();                  // 21
  orderEnePhase();                 // 22
  orderHousyuuKinokoPhase();       // 23
  gomiPhase();                     // 24
  openingTutorialPhase();          // 25
  popupPollingPhase();             // 26
  orderSyousaiWakuPhase();         // 27
  bikkuriFramePhase();             // 28
  interAdMusicPhase();             // 29
}

// ---- Phase 1: play time, the friend visit and the play-time achievements -------------------

void MainScene::playTimePhase() {
  ++playKeikaFrame;
  if (playKeikaFrame < fps()) return;
  ++playTime;
  if (playTime > JISSEKI_PARAM_MAX) playTime = 0;

  const bool replay = main && main->pro && main->pro->getPlayOpening() != 0;
  if (playTime % ORDER_CHARA_TIME == 0 && orderCharaEvent == 0 && !replay) {
    int friends = 0;
    for (int n = 1; n <= ORDER_CHARA_PICTURE_MAX && n < static_cast<int>(orderCharaFriendPoint.size()); ++n) {
      if (orderCharaFriendPoint[n] >= ORDER_CHARA_FRIEND_POINT_MAX[n]) ++friends;
    }
    if (friends > 0) {
      for (int draw = 0; draw < LOOP_MAX; ++draw) {
        const int n = Tutility::getRandom(1, ORDER_CHARA_PICTURE_MAX);
        if (n >= static_cast<int>(orderCharaFriendPoint.size()) ||
            orderCharaFriendPoint[n] < ORDER_CHARA_FRIEND_POINT_MAX[n]) {
          continue;
        }
        // The visitor waits at the left edge; its walk comes with the visiting customer.
        if (orderChara) {
          orderChara->change(setOrderCharaMC(n));
          orderChara->x = ORDER_CHARA_INIT_X;
          orderChara->y = ORDER_CHARA_INIT_Y;
        }
        orderCharaEvent = 1;
        break;
      }
    }
  }
  for (int n : JISSEKI_NO_PLAY_TIME) jissekiUpdate(n, playTime);
  playKeikaFrame = 0;
}

// ---- Phase 2: whether game time runs ----------------------------------------------------------

bool MainScene::computeGameTimeRuns() const {
  if (houchiBonusPop) return false;
  if (bookRankUpEvent != 0 || bookRankUpEnsyutsu) return false;
  if (newKinokoEvent != 0 || newKinokoEnsyutsu) return false;
  if (feverEvent >= 8 || feverResult) return false;
  if (gomiCancelEvent != 0) return false;
  if (orderHousyuuKinokoEvent != 0 || orderHousyuuPop) return false;
  if (kinoko200Pop) return false;
  if ((tutorialEvent & TUTORIAL_FIRST_THREE) != TUTORIAL_FIRST_THREE) return false;
  if ((tutorialEvent & TUTORIAL_TANI) == 0 && tutorialTani > 0) return false;
  if ((tutorialEvent & TUTORIAL_GOMI) == 0 && tutorialGomi > 0) return false;
  if (main && main->pro && main->pro->getPlayOpening() != 0) return false;
  return true;
}

// ---- Phase 3: the game-time clocks ------------------------------------------------------------

void MainScene::gameTimePhase() {
  if (!gameTimeRuns_) return;
  ++playFlgOnKeikaFrame;
  const int half = std::max(1, fps() / 2);
  if (playFlgOnKeikaFrame % half == 0) {
    ++kinokoSyutsugenTime;
    const int threshold = feverEvent == 5 ? 1 : 60;
    if (kinokoSyutsugenTime >= threshold) kinokoSyutsugen();
  }
  if (playFlgOnKeikaFrame >= fps()) {
    playedSecond();
    playFlgOnKeikaFrame = 0;
  }
}

void MainScene::playedSecond() {
  // Income and the production pulse.
  Tables* t = tables();
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      const auto& piece = kinoko[y][x];
      if (!piece) continue;
      if (piece->rank <= 0) {
        piece->time = 0;
        continue;
      }
      ++piece->time;
      if (t && piece->rank <= KINOKO_MAX) money += MyUtil::toNumber(t->getKinokoData(piece->rank, 2));
      if (piece->time >= 45) {
        piece->gotoAndPlay(Kinoko::PULSE_FRAME);
        if (piece->kinokoEne()) piece->kinokoEne()->gotoAndPlay(3);
        piece->time = 0;
      }
    }
  }
  setMoney();
  setSpec();
  kirifukiRefillSecond();
  // The sprayer gauge and its texts.
  if (auto button = childClip(footer, "kirifukiButton")) {
    if (auto mask = button->getChildByName("kirifukiMask")) {
      mask->scaleY = kirifukiMax > 0 ? static_cast<double>(kirifuki) / kirifukiMax : 0;
    }
  }
  setText(footer, "kirifukiText", std::to_string(kirifuki));
  setText(footer, "kirifukiMaxText", std::to_string(kirifukiMax));
  feverSecond();
  orderSecond();
  spoSecond();
}

void MainScene::kirifukiRefillSecond() {
  if (kirifukiKaifukuFlg <= 0) return;
  // The refill screen holds the clock while its water runs; it comes with that screen.
  ++kirifukiKaifukuTime;
  // At or past the goal: a catch-up may already have set the counter to its maximum.
  if (kirifukiKaifukuTime >= kirifukiKaifukuTimeMax) {
    kirifukiKaifukuFlg = 0;
    if (kirifukiKaifukuPop) {
      kirifukiKaifukuTime = kirifukiKaifukuTimeMax;
    } else {
      kirifukiKaifukuTime = 0;
      kirifukiKaifukuTimeMax = 0;
      kirifuki = kirifukiMax;
      if (auto button = childClip(footer, "kirifukiButton")) {
        button->gotoAndStop(1);
        if (auto mask = button->getChildByName("kirifukiMask")) mask->y = 57.7;
        if (auto text = button->getChildByName("kirifukiKaifukuTimeText")) text->visible = false;
      }
    }
  }
  kirifukiKaifukuTimeUpdate();
  kirifukiFukidashiUpdate();
}

void MainScene::feverSecond() {
  if (feverEvent == 5) {
    // Without the time-left banner the fever does not count down.
    if (!feverNokoriMC) return;
    --feverTime;
    if (feverTime >= 1 && feverTime <= 5) {
      playSE("se_feverNokori");
      if (feverNokoriFive) {
        feverNokoriFive->visible = true;
        feverNokoriFive->gotoAndPlay(3);
        if (feverNokoriFive->mc) feverNokoriFive->mc->gotoAndStop(feverTime);
      }
    }
    if (feverNokoriMC->nokoriText) feverNokoriMC->nokoriText->setText(std::to_string(feverTime));
    return;
  }
  if (feverEvent >= 8) return;
  feverInterval = countDown(feverInterval);
  auto mc = childClip(feverButton, "mc");
  if (feverInterval <= 0) {
    feverInterval = 0;
    auto waku = childClip(mc, "waku");
    if (waku && waku->currentFrame() == 2) {
      mc->gotoAndPlay(2);
      waku->gotoAndStop(1);
      setVisible(childObject(mc, "fever"), true);
      setVisible(childObject(mc, "hikari"), true);
      if (auto text = mc->getChildByName("feverIntervalText")) text->visible = false;
      if (auto text = mc->getChildByName("nokoriText")) text->visible = false;
      if (feverDougaButton) feverDougaButton->gotoAndPlay(25);
      if (feverButton) Tutility::toEnabled(feverButton, true);
      if (feverDougaButton) Tutility::toEnabled(feverDougaButton, false);
    }
  } else {
    if (feverInterval <= FEVER_DOUGA_INTERVAL_MAX && feverDougaButton && feverDougaButton->currentFrame() == 2) {
      feverDougaButton->visible = true;
      feverDougaButton->gotoAndPlay(3);
      getRewardFever = 0;
      Tutility::toEnabled(feverDougaButton, true);
    }
    setText(mc, "feverIntervalText", Sutility::secHenkan(feverInterval));
  }
}

void MainScene::orderSecond() {
  if (kinokoMaxRank < ORDER_KAIHOU_KINOKO_MAX_RANK || orderFlg != 0) return;
  orderInterval = countDown(orderInterval);
  if (orderInterval > 0) return;
  orderInterval = 0;
  if (orderCharaNo != 0) return;
  auto orderButton = childClip(footer, "orderButton");
  if (orderButton) orderButton->gotoAndStop(1);
  setOrder();
  orderButtonBikkuriVisibleKanryouFlg = 0;
  bikkuriVisible(childClip(orderButton, "bikkuri"), true);
}

void MainScene::spoSecond() {
  if (kinokoMaxRank < SPO_KAIHOU_KINOKO_MAX_RANK) return;
  if (!(spo3No >= SPO_KARA || spoFuka > 0)) return;
  spoInterval = countDown(spoInterval);
  if (spoInterval <= 0 && spoFuka > 0) {
    spoInterval = 0;
    spoFuka = 0;
    if (spo1No >= SPO_KARA) setSpo();
    if (spoButton) {
      spoButton->gotoAndStop(1);
      setVisible(childObject(spoButton, "spo0"), true);
      setVisible(childObject(spoButton, "spo1"), false);
      if (auto text = spoButton->getChildByName("spoKaifukuTimeText")) text->visible = false;
      if (auto text = spoButton->getChildByName("spoKaifukuAtoText")) text->visible = false;
      Tutility::toEnabled(spoButton, true);
    }
  }
  setText(spoButton, "spoKaifukuTimeText", Sutility::secHenkan(spoInterval));
}

// ---- Phase 25: the opening and the tutorials ---------------------------------------------------

void MainScene::openingTutorialPhase() {
  // The opening story and the first tutorials come with their own screens. Until then a game
  // starts with them behind it, so that game time runs from the first frame.
  if ((tutorialEvent & TUTORIAL_FIRST_THREE) != TUTORIAL_FIRST_THREE) tutorialEvent |= TUTORIAL_FIRST_THREE;
}

// ---- Phase 28: the shared blink phase of the "!" badges ---------------------------------------

void MainScene::bikkuriFramePhase() {
  ++bikkuriFrame;
  if (bikkuriFrame > BIKKURI_FRAME_MAX) bikkuriFrame = 1;
}

// ---- Dropper queue and orders ------------------------------------------------------------------

void MainScene::setSpo() {
  auto draw = [] {
    const int r = Tutility::getRandom(1, 100);
    if (r <= 3) return SPO_TICKET;
    if (r <= 8) return SPO_KINOKO_UP;
    if (r <= 23) return SPO_KINOKO;
    return SPO_KINOKO_DOWN;
  };
  spo1No = draw();
  spo2No = draw();
  spo3No = draw();
}

void MainScene::setOrder() {
  // Drawing an order (customer, wanted ranks and reward) comes with the order screens.
}

// ---- Time away: the pause stamps (the idle bonus and the catch-up come with their screens) -

void MainScene::houchiBonus() {}

void MainScene::houchiOther() {}

namespace {

// Stamps the pause under `key` when the flag allows it or no stamp is stored yet.
void stampPause(const char* key, bool allowed) {
  if (!allowed && BaseClass::getFromDB(key, Value()).isNumber()) return;
  BaseClass::setForDB(key, Value(static_cast<double>(SysUtil::nowMs())), true);
}

}  // namespace

void MainScene::chudan_money() {
  stampPause("chudanTimeMoney", main && main->pro && main->pro->getChudanOK_money() == 1);
}

void MainScene::chudan_other() {
  stampPause("chudanTimeOther", main && main->pro && main->pro->getChudanOK_other() == 1);
}

}  // namespace mellowcap
