// The fever: its opening show (key window, fever light, mist, time-left banner and the border
// sparkles), the running fever with the lineup's dance and the last-five-seconds count, and its
// closing show up to the fever result, whose OK pays the fever bonus.
#include <algorithm>

#include "app/Main.h"
#include "app/SceneController.h"
#include "app/SoundMaster.h"
#include "app/Sutility.h"
#include "app/Tutility.h"
#include "game/clips/FeverEf.h"
#include "game/clips/FeverNokoriFive.h"
#include "game/clips/FeverNokoriMC.h"
#include "game/clips/Kiri.h"
#include "game/clips/WindowKey.h"
#include "game/main_scene/MainScene.h"
#include "game/pieces/Chara.h"
#include "game/popups/FeverResult.h"
#include "platform/display/TextField.h"
#include "services/AdManager.h"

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
constexpr int kNokoriCloseFrame = 15;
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

void show(const std::shared_ptr<platform::DisplayObject>& object, bool on) {
  if (object) object->visible = on;
}

}  // namespace

void MainScene::feverPhase() {
  switch (feverEvent) {
    case 1:
      playBGM("bgm_main3");
      if (!windowKey) windowKey = StageClip::create<WindowKey>();
      insertBelow(layerWindowKeyDummy, windowKey);
      playWindowKey(*windowKey);
      feverKinokoMergeNum = feverKinokoSyutsugenNum = feverComboNum = 0;
      feverKinokoMergeNew = feverKinokoSyutsugenNew = feverComboNew = 0;
      feverEvent = 2;
      break;
    case 2:
      if (windowKey && windowKey->currentFrame() == kWindowKeySoundFrame) {
        playSE("se_windowKey");
      } else if (!windowKey || atLastFrame(*windowKey)) {
        if (haikei) haikei->gotoAndPlay("open");
        feverEvent = 3;
      }
      break;
    case 3:
      if (!haikei || haikei->currentFrame() == kHaikeiKiriFrame) {
        if (!kiri) kiri = StageClip::create<Kiri>();
        insertBelow(layerKiriDummy, kiri);
        playFromStart(*kiri, kKiriX, kKiriY);
        feverEvent = 4;
      }
      break;
    case 4:
      if (!kiri || kiri->currentFrame() == kKiriInFrame) {
        if (!feverNokoriMC) feverNokoriMC = StageClip::create<FeverNokoriMC>();
        insertBelow(layerFeverDummy, feverNokoriMC);
        playFromStart(*feverNokoriMC, kNokoriX, kNokoriY - saUe);
        if (feverNokoriMC->nokoriText) feverNokoriMC->nokoriText->setText(std::to_string(feverTime));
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
        if (effect && effect->currentFrame() == kFeverEfRest) releaseClip(effect);
        if (effect) left = true;
      }
      if (!left && (!haikei || atLastFrame(*haikei))) {
        if (!windowKey) {
          windowKey = StageClip::create<WindowKey>();
          insertBelow(layerWindowKeyDummy, windowKey);
        }
        playWindowKey(*windowKey);
        feverEvent = 7;
      }
      break;
    }
    case 7:
      if (windowKey && windowKey->currentFrame() == kWindowKeySoundFrame) {
        if (main && main->soundMaster) main->soundMaster->stopFadeBGM(kFeverResultFadeMs);
        playSE("se_windowKey");
      } else if ((!windowKey || atLastFrame(*windowKey)) && bookRankUpEvent == 0 && !bookRankUpEnsyutsu &&
                 newKinokoEvent == 0 && !newKinokoEnsyutsu) {
        playBGM("bgm_feverResult");
        releaseClip(windowKey);
        if (kiri) kiri->gotoAndPlay(kKiriOutFrame);
        feverResult = StageClip::create<FeverResult>();
        insertBelow(layerEnsyutsuDummy, feverResult);
        feverResult->_start(this);
        feverEvent = 8;
      }
      break;
    case 8:
      if (feverResult) break;
      releaseClip(kiri);
      if (feverButton) {
        feverButton->gotoAndPlay(3);
        auto mc = childClip(feverButton, "mc");
        if (mc) mc->gotoAndStop(1);
        if (auto waku = childClip(mc, "waku")) waku->gotoAndStop(2);
        show(childObject(mc, "fever"), false);
        if (auto text = childObject(mc, "feverIntervalText")) {
          if (auto field = std::dynamic_pointer_cast<platform::TextField>(text)) {
            field->setText(Sutility::secHenkan(feverInterval));
          }
          text->visible = true;
        }
        show(childObject(mc, "nokoriText"), true);
        show(childObject(mc, "hikari"), false);
      }
      feverEvent = 0;
      kirifukiFukidashiUpdate();
      if (feverButton) Tutility::toEnabled(feverButton, false);
      break;
    default:
      break;
  }
}

void MainScene::feverRunning() {
  // The lineup dances: each character hops on, one frame a frame, and rests again after its hop.
  for (int i = 1; i <= PAGE_CHARA_MAX; ++i) {
    const auto& holder = chara[i];
    if (!holder) continue;
    if (!holder->isPlaying()) holder->gotoAndPlay(std::min(holder->currentFrame() + 1, holder->totalFrames()));
    if (holder->currentFrame() >= Chara::HOP_END) holder->gotoAndStop(1);
  }

  // A sparkle somewhere on the border every few frames.
  if (++feverKeikaFrame >= FEVER_EF_TIME) {
    const int slot = Tutility::getRandom(1, FEVER_EF_MAX);
    const auto& effect = feverEf[slot];
    if (effect && effect->currentFrame() == kFeverEfRest) effect->gotoAndPlay(3);
    feverKeikaFrame = 0;
  }

  if (feverTime <= 0) {
    feverInterval = FEVER_INTERVAL_MAX;
    feverBonus = static_cast<double>(feverKinokoMergeNum + feverKinokoSyutsugenNum) * spec * 60 / 10;
    auto record = [](int num, int& best, int& isNew) {
      if (num > best) {
        best = num;
        isNew = 1;
      }
    };
    record(feverKinokoMergeNum, feverKinokoMergeMax, feverKinokoMergeNew);
    record(feverKinokoSyutsugenNum, feverKinokoSyutsugenMax, feverKinokoSyutsugenNew);
    record(feverComboNum, feverComboMax, feverComboNew);
    if (haikei) haikei->gotoAndPlay("down");
    if (feverNokoriMC) feverNokoriMC->gotoAndPlay(kNokoriCloseFrame);
    releaseClip(feverNokoriFive);
    feverEvent = 6;
  } else if (feverTime <= 5 && !feverNokoriFive) {
    feverNokoriFive = StageClip::create<FeverNokoriFive>();
    insertBelow(layerComboDummy, feverNokoriFive);
    playFromStart(*feverNokoriFive, kNokoriFiveX, kNokoriFiveY);
    if (feverNokoriFive->mc) feverNokoriFive->mc->gotoAndStop(feverTime);
  }
}

void MainScene::pollFeverResult() {
  pollPopup(feverResult, [this](int code) {
    if (code != FeverResult::BUTTON_OK) return;
    playSE("se_button");
    money += feverBonus;
    feverBonus = 0;
    setMoney();
    feverResult->gotoAndPlay(FeverResult::CLOSE_FRAME);
    Tutility::toEnabled(childObject(feverResult->matome, "ok"), false);
    AdManager* ads = main ? main->adManager.get() : nullptr;
    if (ads && ads->sinsaCheck() && kinokoMaxRank >= INTER_KINOKO_MAX_RANK_MIN && main->sceneController) {
      main->sceneController->showInterNow("FeverResult");
    }
  });
}

}  // namespace mellowcap
