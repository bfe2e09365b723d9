// The two endings over the scene: opened when rank 99 or 200 is unlocked and from the menu,
// shared and closed here, once a frame in the popup order, and the second ending's dialogue.
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"
#include "game/main_scene/PopupPolling.h"
#include "game/popups/Ending2Ensyutsu.h"
#include "game/popups/EndingEnsyutsu.h"
#include "game/popups/OpeningFukidashi.h"
#include "game/main_scene/Tutorials.h"
#include "app/Tables.h"
#include "app/TextWrite.h"
#include <string>

namespace mellowcap {

const std::shared_ptr<platform::Clip>& PopupPolling::endingLayer() const {
  // The performances' layer lies below the popups'; an ending asked for from the open menu, or
  // brought by the news of a level bought in the spawn window, stands above that popup, so it
  // (and the composer it opens) goes on the popups' layer there.
  return menuPop || kinokoSyutsugenPop ? scene_.layerPopDummy : scene_.layerEnsyutsuDummy;
}

void PopupPolling::openEnding1() {
  endingMarker_ = endingLayer();
  openPopup(endingEnsyutsu, "", endingMarker_, [this](EndingEnsyutsu& ending) { ending._start(&scene_); });
}

void PopupPolling::pollEndingEnsyutsu() {
  MainScene::pollPopup(endingEnsyutsu, [this](int code) {
    if (code == EndingSummary::BUTTON_SHARE) {
      shareStep(endingMarker_ ? endingMarker_ : scene_.layerEnsyutsuDummy);
    } else if (code == EndingSummary::BUTTON_OK) {
      scene_.playSE("se_button");
      endingEnsyutsu->gotoAndPlay(EndingSummary::CLOSE_FRAME);
      makeDeaf(childClip(endingEnsyutsu->matome, "ok"));
    }
  });
}

void PopupPolling::openEnding2() {
  endingMarker_ = endingLayer();
  if (openPopup(ending2Ensyutsu, "", endingMarker_, [this](Ending2Ensyutsu& ending) { ending._start(&scene_); })) {
    ending2Event = 1;
  }
}

void PopupPolling::releaseEnding2Fukidashi() {
  // The bubble goes with the ending it stood on; the opening's own bubble is another.
  auto& bubble = scene_.tutorials().openingFukidashi;
  if (!bubble || !ending2Ensyutsu || bubble->parent() != ending2Ensyutsu->matome.get()) return;
  MainScene::releaseClip(bubble);
}

void PopupPolling::pollEnding2Ensyutsu() {
  if (ending2Ensyutsu && ending2Ensyutsu->stat != 1) releaseEnding2Fukidashi();
  MainScene::pollPopup(ending2Ensyutsu, [this](int code) {
    if (code == EndingSummary::BUTTON_SHARE) {
      shareStep(endingMarker_ ? endingMarker_ : scene_.layerEnsyutsuDummy);
    } else if (code == EndingSummary::BUTTON_OK) {
      scene_.playSE("se_button");
      playMainBGM(scene_.fever().feverEvent > 0);
      ending2Ensyutsu->gotoAndPlay(EndingSummary::CLOSE_FRAME);
      makeDeaf(childClip(ending2Ensyutsu->matome, "ok"));
    }
  });
  if (ending2Ensyutsu && ending2Ensyutsu->stat == 1) ending2DialogueStep();
}

void PopupPolling::ending2Line(int row) {
  auto& bubble = scene_.tutorials().openingFukidashi;
  if (!bubble || !bubble->textWrite) return;
  Tables* tables = scene_.tables();
  bubble->textWrite->clearText();
  // The line shows as plain text; a missing row is an empty line and the dialogue moves on.
  bubble->textWrite->addText(tables ? tables->getEnding2Data(row, 1) : std::string());
  bubble->textWrite->writeStart();
}

bool PopupPolling::ending2Written() const {
  const auto& bubble = scene_.tutorials().openingFukidashi;
  return !bubble || !bubble->textWrite || !bubble->textWrite->isStart();
}

void PopupPolling::ending2Cue(const char* sound, int every) {
  // The cue stands still while the share composer is up.
  if (sharePop) return;
  if (++ending2KeikaFrame < every) return;
  scene_.playSE(sound);
  ending2KeikaFrame = 0;
}

void PopupPolling::ending2DialogueStep() {
  auto& bubble = scene_.tutorials().openingFukidashi;
  auto& ending = ending2Ensyutsu;
  auto speaker = childClip(ending->matome, "ending2Chara");
  switch (ending2Event) {
    case 1: {
      if (ending->currentFrame() != EndingSummary::SHOWN_FRAME) break;
      scene_.playBGM("bgm_ending2");
      releaseEnding2Fukidashi();
      bubble = StageClip::create<OpeningFukidashi>();
      if (bubble) {
        bubble->name = "openingFukidashi";
        bubble->x = Ending2Ensyutsu::FUKIDASHI_X;
        bubble->y = Ending2Ensyutsu::FUKIDASHI_Y;
        if (ending->matome) ending->matome->addChild(bubble);
      }
      ending2Event = 2;
      break;
    }
    case 2:
      scene_.playSE("se_openingFukidashi");
      if (bubble) {
        bubble->visible = true;
        bubble->gotoAndPlay(OpeningFukidashi::OPEN_FRAME);
      }
      ending2Event = 3;
      break;
    case 3:
      if (bubble && bubble->currentFrame() != OpeningFukidashi::LAST_FRAME) break;
      ending2Line(1);
      ending2Event = 4;
      break;
    case 4:
      if (bubble && ending2Written()) setVisible(bubble->tapMC(), true);
      break;
    case 5:
      scene_.playSE("se_ending2Howahowa");
      if (speaker) speaker->gotoAndPlay("stay2");
      ending2Line(2);
      ending2KeikaFrame = 0;
      ending2Event = 6;
      break;
    case 6:
      ending2Cue("se_ending2Howahowa", ENDING2_SIGH_FRAMES);
      if (bubble && ending2Written()) setVisible(bubble->tapMC(), true);
      break;
    case 7:
      scene_.playSE("se_ending2Heart");
      if (speaker) speaker->gotoAndPlay("stay3");
      ending2Line(3);
      ending2KeikaFrame = 0;
      ending2Event = 8;
      break;
    case 8:
      ending2Cue("se_ending2Heart", ENDING2_HEART_FRAMES);
      if (ending2Written()) {
        ending->showOk();
        ending2Event = 9;
      }
      break;
    case 9:
      ending2Cue("se_ending2Heart", ENDING2_HEART_FRAMES);
      break;
    default:
      break;
  }
}

}  // namespace mellowcap
