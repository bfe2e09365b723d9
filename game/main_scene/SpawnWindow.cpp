/*
 * Turns the button codes of the spawn window, the unlock question and the unlock news into changes
 * of the chosen top rank and purchases of the next one. Within the window, nextPage is only a
 * draft: presses and heldRepeat() move it, and closeWindow() hands it to the board. Buying runs
 * from buy() through the question to purchase(), which pays and raises pageNoMax, and then to the
 * news, whose OK may start an ending. Apart from heldRepeat() and purchase(), the window handlers
 * use the popup without a null check, so codes must arrive while it exists.
 */
#include "game/main_scene/SpawnWindow.h"

#include <algorithm>
#include <cmath>

#include "app/SysUtil.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/KinokoKaihouKakuninPop.h"
#include "game/popups/KinokoKaihouKanryouPop.h"
#include "game/popups/KinokoSyutsugenPop.h"
#include "platform/io/Log.h"

namespace mellowcap {

namespace {

// A window of five or fewer unlocked ranks has nothing to choose.
constexpr int CHOICE_MIN = KinokoSyutsugenPop::SLOT_MAX;
// The counter restarts on every press and after every held step, so the wait before the first
// repeat is as long as the waits between later ones.
constexpr int HELD_STEP_FRAMES = MainSceneConst::PAGE_CHANGE_BUTTON_DOWN_MOKUHYOU_FRAME;

}  // namespace

// For example 7, 45 and 60 are reported, while 12 and 55 are not.
bool SpawnWindow::reportsUnlock(int rank) {
  return rank <= 10 || (rank <= 50 && rank % 5 == 0) || (rank > 50 && rank % 10 == 0);
}

void SpawnWindow::windowCode(int code) {
  switch (code) {
    case KinokoSyutsugenPop::BUTTON_PLUS_DOWN:
      plusDown();
      break;
    case KinokoSyutsugenPop::BUTTON_PLUS_UP:
    // Sliding off the button counts as letting go; otherwise the held flag would stay set and
    // heldRepeat() would go on stepping.
    case KinokoSyutsugenPop::BUTTON_PLUS_OUT:
      releasePlus();
      break;
    case KinokoSyutsugenPop::BUTTON_MINUS_DOWN:
      minusDown();
      break;
    case KinokoSyutsugenPop::BUTTON_MINUS_UP:
    case KinokoSyutsugenPop::BUTTON_MINUS_OUT:
      releaseMinus();
      break;
    case KinokoSyutsugenPop::BUTTON_CLOSE:
      closeWindow();
      break;
    case KinokoSyutsugenPop::BUTTON_SCROLL_DOWN:
    // A press and a drag do the same, so touching the bar moves the thumb at once.
    case KinokoSyutsugenPop::BUTTON_SCROLL_MOVE:
      dragThumb();
      break;
    case KinokoSyutsugenPop::BUTTON_KAIHOU:
      buy();
      break;
    default:
      break;
  }
}

void SpawnWindow::plusDown() {
  auto& window = *scene_.popups().kinokoSyutsugenPop;
  // With pageNoMax at 12, a press at 11 steps to 12, and a press at 12 changes nothing and makes
  // no sound.
  if (scene_.board().pageNoMax > CHOICE_MIN && window.nextPage < scene_.board().pageNoMax) {
    scene_.playSE("se_button");
    window.nextPage = std::min(window.nextPage + 1, scene_.board().pageNoMax);
    if (auto plus = childClip(window.pop, "plusButton")) plus->gotoAndStop(2);
  }
  // Set even when no step was possible; heldRepeat() then finds the range used up and releases the
  // button.
  window.plusButtonDownFlg = 1;
  window.plusButtonDownKeikaFrame = 0;
}

void SpawnWindow::minusDown() {
  auto& window = *scene_.popups().kinokoSyutsugenPop;
  // The top cannot be stepped below CHOICE_MIN: 6 goes to 5, and 5 stays.
  if (scene_.board().pageNoMax > CHOICE_MIN && window.nextPage > CHOICE_MIN) {
    scene_.playSE("se_button");
    window.nextPage = std::max(window.nextPage - 1, 1);
    if (auto minus = childClip(window.pop, "minusButton")) minus->gotoAndStop(2);
  }
  window.minusButtonDownFlg = 1;
  window.minusButtonDownKeikaFrame = 0;
}

// Also called by heldRepeat() at the end of the range. The finger's own release may follow later
// and only sets the same values again.
void SpawnWindow::releasePlus() {
  auto& window = *scene_.popups().kinokoSyutsugenPop;
  window.plusButtonDownFlg = 0;
  window.plusButtonDownKeikaFrame = 0;
  if (auto plus = childClip(window.pop, "plusButton")) plus->gotoAndStop(1);
}

void SpawnWindow::releaseMinus() {
  auto& window = *scene_.popups().kinokoSyutsugenPop;
  window.minusButtonDownFlg = 0;
  window.minusButtonDownKeikaFrame = 0;
  if (auto minus = childClip(window.pop, "minusButton")) minus->gotoAndStop(1);
}

void SpawnWindow::heldRepeat() {
  auto& field = scene_.popups().kinokoSyutsugenPop;
  // Unlike the code handlers this runs without a button code, so the window may not be there.
  if (!field) return;
  auto& window = *field;
  // Held steps are silent; at the end of the range the button lets go by itself.
  if (window.plusButtonDownFlg > 0) {
    if (scene_.board().pageNoMax > CHOICE_MIN && window.nextPage < scene_.board().pageNoMax) {
      // The step falls on the call that reaches the limit: with a limit of 10, nine calls only
      // count and the tenth moves the top by one.
      if (++window.plusButtonDownKeikaFrame >= HELD_STEP_FRAMES) {
        window.nextPage = std::min(window.nextPage + 1, scene_.board().pageNoMax);
        window.plusButtonDownKeikaFrame = 0;
      }
    } else {
      releasePlus();
    }
  }
  if (window.minusButtonDownFlg > 0) {
    if (scene_.board().pageNoMax > CHOICE_MIN && window.nextPage > CHOICE_MIN) {
      if (++window.minusButtonDownKeikaFrame >= HELD_STEP_FRAMES) {
        window.nextPage = std::max(window.nextPage - 1, 1);
        window.minusButtonDownKeikaFrame = 0;
      }
    } else {
      releaseMinus();
    }
  }
}

void SpawnWindow::dragThumb() {
  auto& window = *scene_.popups().kinokoSyutsugenPop;
  if (scene_.board().pageNoMax <= CHOICE_MIN) return;
  if (auto thumb = child(window.pop, "scrollCurrentPosition")) {
    // Turns the stage position into the popup's own space before limiting it. A touch at 400 with
    // the popup at 300 gives 100, which is then held between the two ends of the bar. Only the
    // thumb moves here; nextPage is not touched.
    thumb->x = std::clamp(window.onScrollBarX - KinokoSyutsugenPop::POP_STAGE_X,
                          KinokoSyutsugenPop::SCROLL_CURRENT_POSITION_X_MIN,
                          KinokoSyutsugenPop::SCROLL_CURRENT_POSITION_X_MAX);
  }
}

void SpawnWindow::closeWindow() {
  auto& popups = scene_.popups();
  auto& window = popups.kinokoSyutsugenPop;
  scene_.playSE("se_closeButton");
  // The draft goes to the board first, so that the test of pageNo below sees the board after the
  // change.
  scene_.board().changeSyutsugenKinoko(window->nextPage);
  // The button that jumps to the highest rank comes in below the top and goes at it.
  if (const auto& toTop = scene_.kinokoSyutsugenRankMaxButton) {
    if (scene_.board().pageNo < scene_.board().pageNoMax) {
      // Frame 2 is the button's waiting state; a button already in view does not play its entrance
      // again.
      if (toTop->currentFrame() == 2) {
        toTop->visible = true;
        toTop->gotoAndPlay(3);
        Tutility::toEnabled(toTop, true);
      }
    } else {
      toTop->visible = false;
      toTop->gotoAndPlay(15);
      Tutility::toEnabled(toTop, false);
    }
  }
  window->gotoAndPlay(KinokoSyutsugenPop::CLOSE_FRAME);
  // Closing the window ends the unlock tutorial's message laid over it.
  scene_.tutorials().closeKaihouMessage();
  // The window is still playing its closing frames, so its buttons are switched off to keep
  // further presses out.
  Tutility::toEnabled(window->pop, false);
}

void SpawnWindow::buy() {
  auto& popups = scene_.popups();
  // One question at a time: a second tap while it or its news stands asks nothing more.
  if (popups.kinokoKaihouKakuninPop || popups.kinokoKaihouKanryouPop) return;
  if (!scene_.board().isNextKaihouReady()) return;
  popups.openPopup(popups.kinokoKaihouKakuninPop, "se_button", scene_.layerPopDummy,
                   [this](KinokoKaihouKakuninPop& question) { question._start(&scene_); });
}

bool SpawnWindow::purchase() {
  // The money or the rule may have changed since the question was asked.
  if (!scene_.board().isNextKaihouReady()) return false;
  // The price is read before pageNoMax goes up. At 20 unlocked ranks this is the price of rank 21;
  // read after the increment it would be that of rank 22.
  const double price = scene_.board().kaihouPrice(scene_.board().pageNoMax + 1);
  scene_.playSE("se_button");
  scene_.playBGM("bgm_kinokoKaihou");
  scene_.wallet().money -= price;
  ++scene_.board().pageNoMax;
  if (reportsUnlock(scene_.board().pageNoMax)) SysUtil::sendEventUnique("KinokoRank", scene_.board().pageNoMax);
  // At or above, so every later purchase sets the achievement again, unlike the endings in
  // kanryouCode(), which need the exact rank.
  if (scene_.board().pageNoMax >= MainScene::ENDING1_KINOKO_MAX) {
    scene_.achievements().kinokoKaihouJisseki = 1;
    scene_.jissekiUpdate(MainScene::JISSEKI_NO_KINOKO_KAIHOU, 1);
  }
  if (scene_.board().pageNoMax >= MainScene::KINOKO_MAX) {
    scene_.achievements().kinokoKaihouJisseki2 = 1;
    scene_.jissekiUpdate(MainScene::JISSEKI_NO_KINOKO_KAIHOU2, 1);
  }
  // A window standing at the old top follows to the new one.
  if (auto& window = scene_.popups().kinokoSyutsugenPop) {
    // pageNoMax is already the new top here. Going from 20 to 21, a window at 20 moves to 21,
    // while one at 19 stays where the player put it.
    if (window->nextPage >= scene_.board().pageNoMax - 1) window->nextPage = scene_.board().pageNoMax;
    window->newKinokoKaihou();
  }
  return true;
}

void SpawnWindow::kakuninCode(int code) {
  auto& popups = scene_.popups();
  auto& question = popups.kinokoKaihouKakuninPop;
  if (code == KinokoKaihouKakuninPop::BUTTON_YES) {
    // A failed purchase has changed nothing, so the question can simply close with the ordinary
    // close sound.
    if (!purchase()) {
      platform::logInfo("MainScene", "the next rank can no longer be bought; the question closes");
      popups.closePopup(question, "se_closeButton", question->pop);
      return;
    }
    question->gotoAndPlay(KinokoKaihouKakuninPop::CLOSE_FRAME);
    // Taken after purchase(), so this is the rank just unlocked. It is captured by value for the
    // news. The news opens without a sound name because purchase() has already played its own.
    const int rank = scene_.board().pageNoMax;
    popups.openPopup(popups.kinokoKaihouKanryouPop, "", scene_.layerPopDummy,
                     [this, rank](KinokoKaihouKanryouPop& news) { news._start(&scene_, rank); });
    scene_.wallet().setMoney();
    Tutility::toEnabled(question->pop, false);
  } else if (code == KinokoKaihouKakuninPop::BUTTON_NO) {
    popups.closePopup(question, "se_closeButton", question->pop);
  }
}

void SpawnWindow::kanryouCode(int code) {
  auto& popups = scene_.popups();
  auto& news = popups.kinokoKaihouKanryouPop;
  switch (code) {
    case KinokoKaihouKanryouPop::BUTTON_OK:
      popups.closePopup(news, "se_button", news->pop);
      // The 99th level and the last lead into their endings.
      if (scene_.board().pageNoMax == ENDING1_KINOKO_MAX) {
        popups.openEnding1();
      } else if (scene_.board().pageNoMax == KINOKO_MAX) {
        popups.openEnding2();
      }
      break;
    case KinokoKaihouKanryouPop::BUTTON_SHARE:
    case KinokoKaihouKanryouPop::BUTTON_TWITTER:
    case KinokoKaihouKanryouPop::BUTTON_LINE:
      // The sharing codes leave the news open; it closes only by its OK.
      popups.shareStep(scene_.layerPopDummy);
      break;
    default:
      break;
  }
}

}  // namespace mellowcap
