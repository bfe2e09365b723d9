/*
 * Runs the rank-up performance from two sides that share one timeline. Frame scripts set in the
 * constructor drive the artwork: effects, logo and the hold at SHOWN_FRAME. _loop watches the same
 * frame numbers for music, the ad slot, the reward texts and OK's input. _start must run before
 * the rank is committed, since it derives both the reward and the rank shown from the old one. A
 * tap on OK only sets onButtonFlg; playLayersFrom is what carries the picture past the hold.
 */
#include "game/popups/BookRankUpEnsyutsu.h"

#include <string>

#include "app/GameServices.h"
#include "app/SoundMaster.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"
#include "services/AdManager.h"

namespace mellowcap {

namespace {

// Hidden by _start and shown again by _loop in three steps: the old value, the arrow, then the new
// value.
constexpr const char* kRevealed[] = {"bookText", "cell1_1Text", "cell1_2Text", "cell2_1Text", "cell2_2Text", "ya"};
// The store-review layout: the ad slot's room is given to the rest.
constexpr double kReviewDown = 200;
// The logo moves down 50 less than the other layers.
constexpr double kReviewLogoDown = 150;
constexpr double kReviewOkUp = 200;

}  // namespace

BookRankUpEnsyutsu::BookRankUpEnsyutsu() : MainScenePopup(LAST_FRAME) {
  // Both effects wait stopped and unseen until their own frames, 56 and 86.
  addFrameScript(1, [this] {
    for (const auto& effect : {childClip(kr1, "kr1"), childClip(kr2, "kr2")}) {
      if (!effect) continue;
      effect->stop();
      effect->visible = false;
    }
    if (auto button = childClip(ok, "ok")) button->gotoAndStop(2);
    if (auto logo = childClip(rogo, "rogo")) logo->stop();
  });
  addFrameScript(KR1_FRAME, [this] {
    if (auto effect = childClip(kr1, "kr1")) {
      effect->visible = true;
      effect->gotoAndPlay(1);
    }
  });
  addFrameScript(ROGO_FRAME, [this] {
    if (auto logo = childClip(rogo, "rogo")) logo->gotoAndPlay(2);
  });
  addFrameScript(KR2_FRAME, [this] {
    if (auto effect = childClip(kr2, "kr2")) {
      effect->visible = true;
      effect->gotoAndPlay(1);
    }
  });
  // Stopping this clip does not stop its children, so the layers are held at the same frame
  // separately. The button inside the OK layer is started after that and keeps playing during the
  // hold.
  addFrameScript(SHOWN_FRAME, [this] {
    stop();
    holdLayersAt(SHOWN_FRAME);
    if (auto button = childClip(ok, "ok")) button->gotoAndPlay(3);
  });
  stopAt(LAST_FRAME);
}

void BookRankUpEnsyutsu::bindChildren() {
  moji = getChild<platform::Clip>("moji");
  rogo = getChild<platform::Clip>("rogo");
  ok = getChild<platform::Clip>("ok");
  sh = getChild<platform::Clip>("sh");
  ha = getChild<platform::Clip>("ha");
  bookRank = getChild<platform::Clip>("bookRank");
  kr1 = getChild<platform::Clip>("kr1");
  kr2 = getChild<platform::Clip>("kr2");
  ko = getChild<platform::Clip>("ko");
  rectan540 = getChild<platform::Clip>("rectan540");
  // The two-look parts rest where they are put.
  for (const auto& part : {childClip(moji, "mc"), childClip(rogo, "rogo.mc"), childClip(sh, "sh.waku"), bookRank}) {
    if (part) part->gotoAndStop(1);
  }
  // Registered from the beginning, but _start disables the OK layer and _loop enables it only at
  // OK_INPUT_FRAME.
  registerTap(child(ok, "ok.okButton"), [this] { onOKButton(); });
}

// Without services this is false, so the ordinary layout is used.
bool BookRankUpEnsyutsu::storeReview() const { return services_ && !services_->ads().sinsaCheck(); }

void BookRankUpEnsyutsu::_start(MainScene* mainScene) {
  mainScene_ = mainScene;
  x = 0;
  y = 0;
  visible = true;
  stat = 1;
  onButtonFlg = 0;
  // The book still holds the old rank here. With MAP_MAX_BOOK_RANK at 14, rank 13 gives 14 and a
  // tile, while rank 14 gives 15 and a sprayer charge.
  const int rankToCome = mainScene_ ? mainScene_->book().bookRank + 1 : 2;
  tiles_ = rankToCome <= MainScene::MAP_MAX_BOOK_RANK;
  int before = 0;
  if (tiles_ && mainScene_) {
    for (int r = 1; r <= MainScene::MAP_Y_MAX; ++r) {
      // Counts the cells whose map value is above 0, whether or not a piece stands on them: 12
      // such cells read as 12 to 13 tiles.
      for (int c = 1; c <= MainScene::MAP_X_MAX; ++c) before += mainScene_->board().map[r][c] > 0 ? 1 : 0;
    }
  } else if (mainScene_) {
    before = mainScene_->sprayer().kirifukiMax;
  }
  // Frame 1 of the two-look parts is the tile version, frame 2 the sprayer version.
  const int look = tiles_ ? 1 : 2;
  for (const auto& part : {childClip(moji, "mc"), childClip(rogo, "rogo.mc"), childClip(sh, "sh.waku")}) {
    if (part) part->gotoAndStop(look);
  }
  auto line = childClip(sh, "sh");
  setText(line, "bookText", tiles_ ? "Space" : "Sprayer");
  setText(line, "cell1_1Text", std::to_string(before));
  setText(line, "cell1_2Text", tiles_ ? "Tiles" : "x");
  setText(line, "cell2_1Text", std::to_string(before + 1));
  setText(line, "cell2_2Text", tiles_ ? "Tiles" : "x");
  for (const char* name : kRevealed) hide(child(line, name));
  // The offsets are added to the current positions, so a second _start on the same object would
  // shift the layers twice.
  if (storeReview()) {
    rectanStop();
    for (const auto& layer : {moji, sh, ha, kr1, kr2}) {
      if (layer) layer->y += kReviewDown;
    }
    if (rogo) rogo->y += kReviewLogoDown;
    if (ok) ok->y -= kReviewOkUp;
    if (bookRank) bookRank->gotoAndStop(2);
    hide(ko);
  }
  setText(bookRank, "bookRank.bookRank.rankText", std::to_string(rankToCome));
  for (const auto& layer : {moji, rogo, ok, sh, ha, bookRank, kr1, kr2}) Tutility::toEnabled(layer, false);
}

void BookRankUpEnsyutsu::_loop() {
  if (stat != 1) return;
  auto line = childClip(sh, "sh");
  // Each case relies on its frame passing once. The timeline rests at 162 and 170, which have no
  // case here, so no sound or ad request repeats while it stands still.
  switch (currentFrame()) {
    case COMMIT_FRAME:
      if (services_) services_->sound().playBGM("bgm_bookRankUpPop");
      break;
    case AD_FRAME:
      if (storeReview()) {
        hide(rectan540);
      } else {
        rectanStart();
      }
      break;
    case TEXT1_FRAME:
      playSE("se_newKinokoMoji");
      for (const char* name : {"bookText", "cell1_1Text", "cell1_2Text"}) show(child(line, name));
      break;
    case ARROW_FRAME:
      playSE("se_newKinokoMoji");
      show(child(line, "ya"));
      break;
    case TEXT2_FRAME:
      playSE("se_newKinokoMoji");
      for (const char* name : {"cell2_1Text", "cell2_2Text"}) show(child(line, name));
      break;
    case OK_INPUT_FRAME:
      // Ends the rank-up music begun at COMMIT_FRAME; a running fever decides which main music
      // returns.
      if (mainScene_) mainScene_->popups().playMainBGM(mainScene_->fever().feverEvent > 0);
      // Only OK is enabled again; the other layers disabled in _start stay so.
      Tutility::toEnabled(ok, true);
      break;
    default:
      break;
  }
  endAtLastFrame();
}

void BookRankUpEnsyutsu::holdLayersAt(int frame) {
  for (const char* path : kLayers) {
    if (auto layer = getChildByPath<platform::Clip>(path)) layer->gotoAndStop(frame);
  }
}

// This clip and its layers jump to one frame number together, which keeps them in step; a missing
// layer is skipped.
void BookRankUpEnsyutsu::playLayersFrom(int frame) {
  gotoAndPlay(frame);
  for (const char* path : kLayers) {
    if (auto layer = getChildByPath<platform::Clip>(path)) layer->gotoAndPlay(frame);
  }
}

void BookRankUpEnsyutsu::rectanStart() {
  show(rectan540);
  // The check is repeated because this method is public and can be called without _loop's test.
  // When it fails, the slot is shown without an ad.
  if (services_ && services_->ads().sinsaCheck()) services_->ads().showRectan(child(rectan540, "ad"));
}

void BookRankUpEnsyutsu::rectanStop() {
  // Also called by _start in the review layout, before this popup has requested an ad.
  if (services_) services_->ads().closeRectan();
  hide(rectan540);
}

void BookRankUpEnsyutsu::playSE(const char* name) const {
  if (services_) services_->sound().playSE(name);
}

// Taps are dropped before the clips they belong to are emptied. The loop goes over pointers to the
// members, so the members themselves become null, and the base class's release comes last.
void BookRankUpEnsyutsu::_delete() {
  stopAndForgetTaps();
  for (auto* layer : {&moji, &rogo, &ok, &sh, &ha, &bookRank, &kr1, &kr2, &ko, &rectan540}) {
    if (*layer) (*layer)->removeChildren();
    *layer = nullptr;
  }
  MainScenePopup::_delete();
}

}  // namespace mellowcap
