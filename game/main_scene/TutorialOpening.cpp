// The opening story and its replay, its three figures' taps, and the chapter-two notice.
#include "app/GameServices.h"
#include "app/Pro.h"
#include "app/SceneController.h"
#include "app/Tables.h"
#include "app/TextWrite.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/Moji.h"
#include "game/clips/TutorialHaikei1.h"
#include "game/clips/Yubi1.h"
#include "game/clips/Yubi2.h"
#include "game/figures/Chara.h"
#include "game/clips/Cell.h"
#include "game/figures/Kinoko.h"
#include "game/main_scene/MainScene.h"
#include "game/main_scene/Tutorials.h"
#include "game/popups/Opening2Pop.h"
#include "game/popups/OpeningButton.h"
#include "game/popups/OpeningChara.h"
#include "game/popups/OpeningFukidashi.h"
#include "game/popups/OrderKaihouPop.h"
#include "game/popups/SpoKaihouPop.h"
#include "game/popups/TutorialPop.h"

namespace mellowcap {

namespace {

// Where the opening's figures stand on the empty table.
constexpr double kCharaX = 320, kCharaY = 509;
constexpr double kFukidashiX = 316, kFukidashiY = 631;
constexpr double kButtonX = 321, kButtonY = 835;
// The character cries every second and a half while it waits.
constexpr int kCryFrames = 36;

}  // namespace

// Moves the story on by at most one state a call, with tutorialOpening as the state. The waiting
// states are left from outside: pollOpeningFigures turns 2 into 3 on a tap of the character, 5, 7,
// 9 and 11 into the next number on a tap of the bubble, and 14 into 15 on a tap of the button.
// State 2 has no case here because it does nothing but wait.
void Tutorials::openingStep() {
  switch (tutorialOpening) {
    case 0:
      openingStart();
      tutorialOpening = 1;
      break;
    case 1:
      // The character's tap counts only in state 2, so nothing can start the story while the cover
      // still hides the scene.
      if (coverGone()) tutorialOpening = 2;
      break;
    case 3:
      scene_.playSE("se_openingFukidashi");
      if (openingChara) setVisible(openingChara->zawazawa, false);
      if (openingFukidashi) {
        openingFukidashi->visible = true;
        openingFukidashi->gotoAndPlay(OpeningFukidashi::OPEN_FRAME);
      }
      tutorialOpening = 4;
      break;
    case 4:
      // The first line is written only after the bubble has played its opening to the last frame.
      if (openingFukidashi && openingFukidashi->currentFrame() == OpeningFukidashi::LAST_FRAME) {
        openingLine(1);
        tutorialOpening = 5;
      }
      break;
    // These three states only wait: the mark appears when the line is fully written, and the tap
    // on the bubble then leads to 6, 10 or 12.
    case 5:
    case 9:
    case 11:
      showTapMark();
      break;
    case 6:
      scene_.playSE("se_openingCry");
      if (openingChara) openingChara->gotoAndPlay("stay2");
      openingLine(2);
      // The cry has just sounded, so the count starts again and openingCry waits its full 36 calls
      // before the next one.
      tutorialOpeningKeikaFrame = 0;
      tutorialOpening = 7;
      break;
    case 7:
      openingCry();
      showTapMark();
      break;
    case 8:
      scene_.playSE("se_openingGakkari");
      if (openingChara) openingChara->gotoAndPlay("stay3");
      openingLine(3);
      tutorialOpening = 9;
      break;
    case 10:
      scene_.playSE("se_openingFukidashi");
      if (openingChara) openingChara->gotoAndPlay("stay4");
      openingLine(4);
      tutorialOpening = 11;
      break;
    case 12:
      scene_.playSE("se_openingCry");
      if (openingChara) openingChara->gotoAndPlay("stay2");
      openingLine(5);
      tutorialOpeningKeikaFrame = 0;
      tutorialOpening = 13;
      break;
    case 13:
      openingCry();
      // The last line gets no tap mark. Once it is written the button appears instead, and state
      // 14 can be left only through that button.
      if (typingDone()) {
        if (openingButton) {
          openingButton->visible = true;
          openingButton->gotoAndPlay(OpeningButton::OPEN_FRAME);
        }
        tutorialOpening = 14;
      }
      break;
    case 14:
      openingCry();
      break;
    case 15:
      // The bit is set before the scene changes, so the save made on leaving already holds it.
      // After a replay the bit is set already and nothing changes.
      finish(TUTORIAL_OPENING);
      if (scene_.services) {
        // Without this reset the new scene would play the story again, since tutorialPhase chooses
        // the opening whenever this flag is not 0, even with the tutorial done.
        scene_.services->flags().setPlayOpening(0);
        // Leaving saves the game; the new scene starts the first tutorial.
        scene_.services->scenes().toScene(scene_.services->mainSceneClass());
      }
      break;
    default:
      break;
  }
}

// Runs once a story, from state 0. It only hides what is in the way and never shows it again:
// state 15 leaves for a newly built scene instead of restoring this one.
void Tutorials::openingStart() {
  // The story plays on the empty table: the header, the footer, the side buttons, the pieces,
  // the tiles and the lineup go; every moss patch comes back.
  for (const ClipPtr& hidden : {scene_.header, scene_.footer, scene_.kinokoSyutsugenButton, scene_.zukanButton,
                                scene_.kinokoSyutsugenRankMaxButton, scene_.feverButton, scene_.feverDougaButton,
                                scene_.spoButton}) {
    setVisible(hidden, false);
  }
  if (scene_.gomiFukidashi) scene_.gomiFukidashi->gotoAndStop(2);
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      setVisible(scene_.board().kinoko[y][x], false);
      if (const auto& tile = scene_.board().cell[y][x]) tile->visible = false;
    }
  }
  for (const auto& chara : scene_.lineup().chara) setVisible(chara, false);
  for (const auto& patch : scene_.book().kokeVec) setVisible(patch, true);
  // A running order's banner would stand over the story.
  scene_.orders().releaseOrderSyousaiWaku();

  openingChara = StageClip::create<OpeningChara>();
  openingChara->name = "openingChara";
  openingChara->x = kCharaX;
  openingChara->y = kCharaY;
  scene_.insertBelow(scene_.layerMapDummy, openingChara);
  openingFukidashi = StageClip::create<OpeningFukidashi>();
  openingFukidashi->name = "openingFukidashi";
  openingFukidashi->x = kFukidashiX;
  openingFukidashi->y = kFukidashiY;
  scene_.insertBelow(scene_.layerMapDummy, openingFukidashi);
  openingButton = StageClip::create<OpeningButton>();
  openingButton->name = "openingButton";
  openingButton->x = kButtonX;
  openingButton->y = kButtonY;
  scene_.insertBelow(scene_.layerMapDummy, openingButton);
}

// Replaces the bubble's text with column 1 of the given row of the opening table and starts
// writing it. From then on typingDone tells whether the line is still being written.
void Tutorials::openingLine(int row) {
  if (!openingFukidashi || !openingFukidashi->textWrite) return;
  TextWrite& write = *openingFukidashi->textWrite;
  write.clearText();
  // The line shows as plain text; a missing row is an empty line and the story still moves on.
  write.addText(scene_.tables() ? scene_.tables()->getOpeningData(row, 1) : std::string());
  write.writeStart();
}

// Counts its own calls: the first 35 return silently, the 36th plays the sound and sets the count
// back to 0.
void Tutorials::openingCry() {
  if (++tutorialOpeningKeikaFrame < kCryFrames) return;
  scene_.playSE("se_openingCry");
  tutorialOpeningKeikaFrame = 0;
}

// A missing bubble or a bubble without a writer counts as done, so state 13 does not wait for a
// text that can never be written.
bool Tutorials::typingDone() const {
  return !openingFukidashi || !openingFukidashi->textWrite || !openingFukidashi->textWrite->isStart();
}

// Called again on each step of a waiting state. The visible mark is also what lets a tap count in
// pollOpeningFigures, so tapping while the line is still being written does not skip it.
void Tutorials::showTapMark() {
  if (openingFukidashi && typingDone()) setVisible(openingFukidashi->tapMC(), true);
}

// Turns the figures' taps into state changes. Each figure's onButtonFlg is cleared whether or not
// the tap was used, so a tap that comes too early is dropped and not kept for a later state.
void Tutorials::pollOpeningFigures() {
  if (openingChara) {
    if (openingChara->onButtonFlg == OpeningChara::BUTTON_OPENING_CHARA && tutorialOpening == 2) tutorialOpening = 3;
    openingChara->onButtonFlg = 0;
  }
  if (openingFukidashi) {
    openingFukidashi->_loop();
    const auto mark = openingFukidashi->tapMC();
    if (openingFukidashi->onButtonFlg == OpeningFukidashi::BUTTON_OPENING_FUKIDASHI && mark && mark->visible) {
      // Hiding the mark makes one tap worth one step: the next tap counts only after showTapMark
      // has shown it again for the next line.
      mark->visible = false;
      if (tutorialOpening > 0) ++tutorialOpening;
      // The same bubble also moves ending2Event on. Each counter advances only if it is already
      // above 0, so a tap never starts a sequence that is not running.
      if (scene_.popups().ending2Event > 0) ++scene_.popups().ending2Event;
    }
    openingFukidashi->onButtonFlg = 0;
  }
  if (openingButton) {
    if (openingButton->onButtonFlg == OpeningButton::BUTTON_OPENING && tutorialOpening == 14) {
      scene_.playSE("se_button");
      tutorialOpening = 15;
    }
    openingButton->onButtonFlg = 0;
  }
}

// Plays the story again by building the scene anew. The flag has to be set before toScene, because
// the new scene reads it to choose the opening, and the pause stamps are offered before leaving so
// that time away can be counted from here.
void Tutorials::replayOpening() {
  scene_.playSE("se_button");
  if (!scene_.services) return;
  scene_.services->flags().setPlayOpening(1);
  scene_.chudan_money();
  scene_.chudan_other();
  scene_.services->scenes().toScene(scene_.services->mainSceneClass());
}

// ---- The chapter-two notice ------------------------------------------------------------------

void Tutorials::offerOpening2Pop() {
  // The notice is shown once, and not before pageNoMax has reached ENDING1_KINOKO_MAX.
  if (opening2Flg != 0 || scene_.board().pageNoMax < ENDING1_KINOKO_MAX) return;
  if (scene_.popups().houchiBonusPop || scene_.popups().kinokoSyutsugenPop) return;
  // opening2Flg is set only after the popup has really opened. If openPopup refuses, the flag
  // stays 0 and a later call tries again.
  if (!scene_.popups().openPopup(opening2Pop, "se_buttonKaihou", scene_.layerPopDummy, [this](Opening2Pop& notice) {
        notice.name = "opening2Pop";
        notice._start(&scene_);
      })) {
    return;
  }
  opening2Flg = 1;
}

void Tutorials::pollOpening2Pop() {
  MainScene::pollPopup(opening2Pop, [this](int code) {
    if (code != Opening2Pop::BUTTON_CLOSE) return;
    scene_.popups().closePopup(opening2Pop, "se_closeButton", opening2Pop->pop);
  });
}

// ---- Release ---------------------------------------------------------------------------------

void Tutorials::releaseAll() {
  // Releases the clips this class holds itself. The fever notice is not among them, as its pointer
  // belongs to scene_.popups().
  MainScene::releaseClip(tutorialPop);
  MainScene::releaseClip(orderKaihouPop);
  MainScene::releaseClip(spoKaihouPop);
  MainScene::releaseClip(opening2Pop);
  MainScene::releaseClip(tutorialHaikei1);
  MainScene::releaseClip(yubi1);
  MainScene::releaseClip(yubi2);
  MainScene::releaseClip(moji);
  MainScene::releaseClip(openingChara);
  MainScene::releaseClip(openingFukidashi);
  MainScene::releaseClip(openingButton);
}

}  // namespace mellowcap
