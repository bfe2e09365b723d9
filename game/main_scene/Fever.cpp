/*
 * Runs one fever from the button press to the result and counts the wait for the next one.
 * feverStart sets the length and puts feverEvent at 1; feverPhase then works through the numbered
 * steps, each waiting for a clip to reach a certain frame before it starts the next clip.
 * feverSecond is the clock: in step 5 it takes seconds off the fever, otherwise off the wait until
 * the button turns ready. Both share feverTime, feverInterval and feverEvent, so a change to a
 * step number has to be followed in feverSecond as well.
 */
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/Fever.h"

#include <algorithm>

#include "app/GameServices.h"
#include "app/MySprite.h"
#include "app/MyUtil.h"
#include "app/Pro.h"
#include "app/SceneController.h"
#include "app/SoundMaster.h"
#include "app/Sutility.h"
#include "app/SysUtil.h"
#include "app/Tables.h"
#include "app/Tutility.h"
#include "game/clips/CharaLookup.h"
#include "game/clips/ComboBonus.h"
#include "game/clips/ComboMC.h"
#include "game/clips/FeverEf.h"
#include "game/clips/FeverNokoriFive.h"
#include "game/clips/FeverNokoriMC.h"
#include "game/clips/KinokoEne.h"
#include "game/clips/Kiri.h"
#include "game/clips/RankHyouji.h"
#include "game/clips/WindowKey.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/BookRankMC.h"
#include "game/figures/Chara.h"
#include "game/figures/Kinoko.h"
#include "game/popups/FeverDougaPop.h"
#include "game/popups/FeverResult.h"
#include "platform/display/TextField.h"
#include "services/AdManager.h"
#include "services/BaseClass.h"
#include "store/Value.h"

namespace mellowcap {

namespace {

// Where the fever's clips stand on the stage.
constexpr double kWindowKeyX = 390, kWindowKeyY = 289;
constexpr double kKiriX = 320, kKiriY = 560;
constexpr double kNokoriX = 320, kNokoriY = 178;
constexpr double kNokoriFiveX = 102, kNokoriFiveY = 394;
// The key window turns its key (and sounds) at this frame.
constexpr int kWindowKeySoundFrame = 8;
// The fever light is far enough in for the mist at this frame.
constexpr int kHaikeiKiriFrame = 5;
// The mist has rolled in at this frame; played on from the next it clears.
constexpr int kKiriInFrame = 43;
constexpr int kKiriOutFrame = 44;
// From this frame the time-left banner plays its closing, up to the last frame, where
// feverNokoriPhase releases it.
constexpr int kNokoriCloseFrame = 15;
// A border sparkle at this frame is idle: it can be picked to sparkle again, or taken away once
// the fever is over.
constexpr int kFeverEfRest = 2;
constexpr double kFeverResultFadeMs = 1500;

// A fever clip shown at its place and played from its first frame after rest.
void playFromStart(platform::Clip& clip, double x, double y) {
  clip.x = x;
  clip.y = y;
  clip.visible = true;
  clip.gotoAndPlay(3);
}

// The key window plays its turn from the start, with its key.
void playWindowKey(WindowKey& key) {
  playFromStart(key, kWindowKeyX, kWindowKeyY);
  if (key.mc) key.mc->gotoAndPlay(3);
}

bool atLastFrame(const platform::Clip& clip) { return clip.currentFrame() == clip.totalFrames(); }

}  // namespace

// Takes at most one step per call. Where a step waits on a clip, a missing clip counts as having
// got there, so the show goes on without it instead of hanging.
void Fever::feverPhase() {
  switch (feverEvent) {
    case 1:
      scene_.playBGM("bgm_main3");
      if (!scene_.popups().windowKey) scene_.popups().windowKey = StageClip::create<WindowKey>();
      scene_.insertBelow(scene_.layerWindowKeyDummy, scene_.popups().windowKey);
      playWindowKey(*scene_.popups().windowKey);
      // The counts of the last fever stay readable until this point; the records and feverBonus
      // are not touched here.
      feverKinokoMergeNum = feverKinokoSyutsugenNum = feverComboNum = 0;
      feverKinokoMergeNew = feverKinokoSyutsugenNew = feverComboNew = 0;
      feverEvent = 2;
      break;
    case 2:
      // The sound frame and the last frame are separate branches, so the light opens only on a
      // later call than the key's sound.
      if (scene_.popups().windowKey && scene_.popups().windowKey->currentFrame() == kWindowKeySoundFrame) {
        scene_.playSE("se_windowKey");
      } else if (!scene_.popups().windowKey || atLastFrame(*scene_.popups().windowKey)) {
        if (scene_.haikei) scene_.haikei->gotoAndPlay("open");
        feverEvent = 3;
      }
      break;
    case 3:
      if (!scene_.haikei || scene_.haikei->currentFrame() == kHaikeiKiriFrame) {
        if (!scene_.popups().kiri) scene_.popups().kiri = StageClip::create<Kiri>();
        scene_.insertBelow(scene_.layerKiriDummy, scene_.popups().kiri);
        playFromStart(*scene_.popups().kiri, kKiriX, kKiriY);
        feverEvent = 4;
      }
      break;
    case 4:
      if (!scene_.popups().kiri || scene_.popups().kiri->currentFrame() == kKiriInFrame) {
        if (!scene_.popups().feverNokoriMC) scene_.popups().feverNokoriMC = StageClip::create<FeverNokoriMC>();
        scene_.insertBelow(scene_.layerFeverDummy, scene_.popups().feverNokoriMC);
        playFromStart(*scene_.popups().feverNokoriMC, kNokoriX, kNokoriY - scene_.saUe);
        if (scene_.popups().feverNokoriMC->nokoriText) scene_.popups().feverNokoriMC->nokoriText->setText(std::to_string(feverTime));
        // The border is laid out around the board as it stands at this moment and does not follow
        // later changes of the tiles.
        setFeverEf();
        feverEvent = 5;
      }
      break;
    case 5:
      feverRunning();
      break;
    case 6: {
      // Each border sparkle leaves once it is back at rest.
      bool left = false;
      for (auto& effect : feverEf) {
        if (effect && effect->currentFrame() == kFeverEfRest) MainScene::releaseClip(effect);
        if (effect) left = true;
      }
      // Two things must be over before the key turns back: every sparkle gone and the light's
      // "down" animation at its last frame. A sparkle caught in the middle of its play finishes it
      // first.
      if (!left && (!scene_.haikei || atLastFrame(*scene_.haikei))) {
        if (!scene_.popups().windowKey) {
          scene_.popups().windowKey = StageClip::create<WindowKey>();
          scene_.insertBelow(scene_.layerWindowKeyDummy, scene_.popups().windowKey);
        }
        playWindowKey(*scene_.popups().windowKey);
        feverEvent = 7;
      }
      break;
    }
    case 7:
      if (scene_.popups().windowKey && scene_.popups().windowKey->currentFrame() == kWindowKeySoundFrame) {
        if (scene_.services) scene_.services->sound().stopFadeBGM(kFeverResultFadeMs);
        // The fever music fades out under the key's sound, so the result music can start fresh
        // when the result opens.
        scene_.playSE("se_windowKey");
      } else if ((!scene_.popups().windowKey || atLastFrame(*scene_.popups().windowKey)) && scene_.book().bookRankUpEvent == 0 &&
                 scene_.popups().newKinokoEvent == 0 && !scene_.popups().newKinokoEnsyutsu) {
        scene_.playBGM("bgm_feverResult");
        MainScene::releaseClip(scene_.popups().windowKey);
        if (scene_.popups().kiri) scene_.popups().kiri->gotoAndPlay(kKiriOutFrame);
        scene_.popups().feverResult = StageClip::create<FeverResult>();
        scene_.insertBelow(scene_.layerEnsyutsuDummy, scene_.popups().feverResult);
        scene_.popups().feverResult->_start(&scene_);
        feverEvent = 8;
      }
      break;
    case 8:
      // The step stands still until the result popup's slot is empty; only then do the mist and
      // the button go back to their waiting state.
      if (scene_.popups().feverResult) break;
      MainScene::releaseClip(scene_.popups().kiri);
      if (scene_.feverButton) scene_.feverButton->gotoAndPlay(3);
      // feverInterval was filled when the fever ran out and has counted down during the closing
      // show, so the text starts a little below the full wait.
      showWaitLook();
      feverEvent = 0;
      scene_.sprayer().kirifukiFukidashiUpdate();
      if (scene_.feverButton) Tutility::toEnabled(scene_.feverButton, false);
      break;
    default:
      break;
  }
}

void Fever::feverRunning() {
  // The lineup dances: each character hops on, one frame a frame, and rests again after its hop.
  for (int i = 1; i <= PAGE_CHARA_MAX; ++i) {
    const auto& holder = scene_.lineup().chara[i];
    if (!holder) continue;
    // A character at rest is stopped, so it is pushed on by one frame to get it playing; the cap
    // keeps the target inside the clip.
    if (!holder->isPlaying()) holder->gotoAndPlay(std::min(holder->currentFrame() + 1, holder->totalFrames()));
    if (holder->currentFrame() >= Chara::HOP_END) holder->gotoAndStop(1);
  }

  // A sparkle somewhere on the border every few frames.
  if (++feverKeikaFrame >= FEVER_EF_TIME) {
    // The slot is drawn blind: one that is empty or still sparkling gives no new sparkle this
    // time, and the frame count starts over all the same.
    const int slot = Tutility::getRandom(1, FEVER_EF_MAX);
    const auto& effect = feverEf[slot];
    if (effect && effect->currentFrame() == kFeverEfRest) effect->gotoAndPlay(3);
    feverKeikaFrame = 0;
  }

  if (feverTime <= 0) {
    // The wait is filled before the step changes, since feverSecond starts counting it down as
    // soon as feverEvent leaves 5.
    feverInterval = FEVER_INTERVAL_MAX;
    // Each merge and each appearance is worth 6 times spec: 20 merges and 30 appearances at a spec
    // of 100 give 50 * 100 * 60 / 10 = 30000. The sum is turned into a double first, so the
    // product is not worked out in int.
    feverBonus = static_cast<double>(feverKinokoMergeNum + feverKinokoSyutsugenNum) * scene_.wallet().spec * 60 / 10;
    // Only a higher number is a new record; equalling the old one leaves the mark at 0.
    auto record = [](int num, int& best, int& isNew) {
      if (num > best) {
        best = num;
        isNew = 1;
      }
    };
    record(feverKinokoMergeNum, feverKinokoMergeMax, feverKinokoMergeNew);
    record(feverKinokoSyutsugenNum, feverKinokoSyutsugenMax, feverKinokoSyutsugenNew);
    record(feverComboNum, feverComboMax, feverComboNew);
    if (scene_.haikei) scene_.haikei->gotoAndPlay("down");
    if (scene_.popups().feverNokoriMC) scene_.popups().feverNokoriMC->gotoAndPlay(kNokoriCloseFrame);
    MainScene::releaseClip(scene_.popups().feverNokoriFive);
    feverEvent = 6;
  } else if (feverTime <= 5 && !scene_.popups().feverNokoriFive) {
    scene_.popups().feverNokoriFive = StageClip::create<FeverNokoriFive>();
    scene_.insertBelow(scene_.layerComboDummy, scene_.popups().feverNokoriFive);
    playFromStart(*scene_.popups().feverNokoriFive, kNokoriFiveX, kNokoriFiveY);
    if (scene_.popups().feverNokoriFive->mc) scene_.popups().feverNokoriFive->mc->gotoAndStop(feverTime);
  }
}

// Puts one sparkle on each empty place that touches an occupied tile, including places just off
// the board's edge. feverEfMap starts as a copy of the board and also marks the places already
// given a sparkle, so a gap between two mushrooms gets one and not two.
void Fever::setFeverEf() {
  for (auto& row : feverEfMap) row.fill(0);
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) feverEfMap[y][x] = scene_.board().map[y][x];
  }
  for (auto& effect : feverEf) MainScene::releaseClip(effect);

  int next = 1;
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      if (scene_.board().map[y][x] == 0) continue;
      for (size_t d = 0; d < NEIGHBOUR_DX.size(); ++d) {
        const int nx = x + NEIGHBOUR_DX[d];
        const int ny = y + NEIGHBOUR_DY[d];
        // The board check comes first because nx and ny can lie outside the board, where map must
        // not be read. feverEfMap is read there, so it needs a margin around the board.
        if (isOnBoard(nx, ny) && scene_.board().map[ny][nx] != 0) continue;
        if (feverEfMap[ny][nx] != 0) continue;
        // The fever border holds at most FEVER_EF_MAX sparkles.
        if (next > FEVER_EF_MAX) continue;
        auto effect = StageClip::create<FeverEf>();
        scene_.insertBelow(scene_.layerWindowKeyDummy, effect);
        // One step from the tile towards that neighbour: where the neighbour's tile would stand.
        effect->x = cellPosX(nx, ny);
        effect->y = cellPosY(nx, ny);
        // Slots are filled from 1 without gaps; slot 0 stays empty.
        feverEf[next++] = effect;
        feverEfMap[ny][nx] = 1;
      }
    }
  }
}

// Called once a second. The fever's time runs only in step 5, so the opening show costs the player
// none of it, and the wait stands still while the result is up.
void Fever::feverSecond() {
  if (feverEvent == 5) {
    // Without the time-left banner the fever does not count down.
    if (!scene_.popups().feverNokoriMC) return;
    --feverTime;
    if (feverTime >= 1 && feverTime <= 5) {
      scene_.playSE("se_feverNokori");
      if (scene_.popups().feverNokoriFive) {
        scene_.popups().feverNokoriFive->visible = true;
        scene_.popups().feverNokoriFive->gotoAndPlay(3);
        if (scene_.popups().feverNokoriFive->mc) scene_.popups().feverNokoriFive->mc->gotoAndStop(feverTime);
      }
    }
    if (scene_.popups().feverNokoriMC->nokoriText) scene_.popups().feverNokoriMC->nokoriText->setText(std::to_string(feverTime));
    return;
  }
  if (feverEvent >= 8) return;
  feverInterval = countDown(feverInterval);
  auto mc = childClip(scene_.feverButton, "mc");
  if (feverInterval <= 0) {
    feverInterval = 0;
    feverButtonReady();
  } else {
    // Frame 2 is the video button's rest, so it is brought in once per wait and not again each
    // second.
    if (feverInterval <= FEVER_DOUGA_INTERVAL_MAX && scene_.feverDougaButton && scene_.feverDougaButton->currentFrame() == 2) {
      scene_.feverDougaButton->visible = true;
      scene_.feverDougaButton->gotoAndPlay(3);
      getRewardFever = 0;
      Tutility::toEnabled(scene_.feverDougaButton, true);
    }
    setText(mc, "feverIntervalText", Sutility::secHenkan(feverInterval));
  }
}

void Fever::showReadyLook() {
  auto mc = childClip(scene_.feverButton, "mc");
  if (!mc) return;
  mc->gotoAndPlay(2);
  if (auto waku = childClip(mc, "waku")) waku->gotoAndStop(1);
  show(child(mc, "fever"));
  hide(child(mc, "feverIntervalText"));
  hide(child(mc, "nokoriText"));
  show(child(mc, "hikari"));
}

void Fever::showWaitLook() {
  auto mc = childClip(scene_.feverButton, "mc");
  if (!mc) return;
  mc->gotoAndStop(1);
  // This frame of waku doubles as the record that the button is waiting: feverButtonReady acts
  // only when it finds 2 here, and showReadyLook sets it to 1.
  if (auto waku = childClip(mc, "waku")) waku->gotoAndStop(2);
  hide(child(mc, "fever"));
  setText(mc, "feverIntervalText", Sutility::secHenkan(feverInterval));
  show(child(mc, "feverIntervalText"));
  show(child(mc, "nokoriText"));
  hide(child(mc, "hikari"));
}

void Fever::feverNokoriPhase() {
  auto& mark = scene_.popups().feverNokoriMC;
  if (!mark || mark->currentFrame() != mark->totalFrames()) return;
  MainScene::releaseClip(mark);
}

// feverSecond calls this every second while the wait is at 0, so it must do nothing once the
// button is ready. That also keeps the button deaf during the opening show, when the wait is 0 but
// waku still stands at 1.
void Fever::feverButtonReady() {
  auto mc = childClip(scene_.feverButton, "mc");
  auto waku = childClip(mc, "waku");
  if (!waku || waku->currentFrame() != 2) return;
  turnFeverReady();
}

void Fever::turnFeverReady() {
  showReadyLook();
  const auto& video = scene_.feverDougaButton;
  // Frames 3 to 24 are the video button coming in or standing; before them it is at rest, and from
  // 25 it is already leaving and must not be started over.
  if (video && video->currentFrame() >= 3 && video->currentFrame() <= 24) video->gotoAndPlay(25);
  auto& offer = scene_.popups().feverDougaPop;
  // An offer already past its closing frame is left to finish.
  if (offer && offer->stat == 1 && offer->currentFrame() < FeverDougaPop::CLOSE_FRAME) {
    offer->gotoAndPlay(FeverDougaPop::CLOSE_FRAME);
    Tutility::toEnabled(offer->pop, false);
  }
  if (scene_.feverButton) Tutility::toEnabled(scene_.feverButton, true);
  if (video) Tutility::toEnabled(video, false);
}

void Fever::feverStart() {
  if (scene_.feverButton) {
    scene_.feverButton->gotoAndStop(2);
    Tutility::toEnabled(scene_.feverButton, false);
  }
  if (scene_.feverDougaButton) scene_.feverDougaButton->visible = false;
  // The length is fixed here, before step 1, though the time first starts to run in step 5.
  feverTime = feverTimeOf(scene_.book().bookRank);
  feverEvent = 1;
  scene_.achievements().raise(scene_.achievements().feverNumJisseki, JISSEKI_NO_FEVER_NUM);
}

void Fever::setRewardFever() {
  getRewardFever = 1;
  feverInterval = 0;
  // This has to come before feverStart: it lets the button take taps, and feverStart then makes it
  // deaf for the fever. The other way round the button could be pressed during the show.
  feverButtonReady();
  feverStart();
  if (auto& offer = scene_.popups().feverDougaPop) Tutility::toEnabled(offer->pop, false);
  scene_.countVideoReward();
}

}  // namespace mellowcap
