/*
 * Shows up to five ranks as a row that moves by step buttons or a scroll bar, together with the
 * next rank to buy. A window is named by its highest rank, `nextPage`; mcUpdate draws it and
 * records it in `nextPageKako`, while placeThumb records the thumb's place in
 * `scrollCurrentPositionKako`. At the shown frame _loop compares both pairs to tell a step from a
 * drag, and redraws the row only on a difference. The input handlers store a code in
 * `onButtonFlg`, and for the bar the pointer's x, but move nothing themselves.
 */
#include "game/clips/ChildDisplay.h"
#include "game/popups/KinokoSyutsugenPop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/GameServices.h"
#include "app/MyClickManager.h"
#include "app/MySprite.h"
#include "app/MyUtil.h"
#include "app/Tables.h"
#include "app/Tutility.h"
#include "game/clips/CharaLookup.h"
#include "game/figures/BookRankMC.h"
#include "game/figures/Chara.h"
#include "game/figures/Kinoko.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/NextRankAmountTexts.h"
#include "platform/display/TextField.h"

namespace mellowcap {

namespace {

// The distance the thumb can cover, shared by thumbX and topOfThumb so that both map over the same
// range.
constexpr double kTravel = KinokoSyutsugenPop::SCROLL_CURRENT_POSITION_X_MAX - KinokoSyutsugenPop::SCROLL_CURRENT_POSITION_X_MIN;
// Where the slots stand for each count of shown ranks, keeping the row centred.
constexpr double kSlotX[6][5] = {{0, 0, 0, 0, 0},
                                 {1, 0, 0, 0, 0},
                                 {-49.5, 51.5, 0, 0, 0},
                                 {-100, 1, 102, 0, 0},
                                 {-150.5, -49.5, 51.5, 152.5, 0},
                                 {-201, -100, 1, 102, 203}};
// The next rank's panel: the silhouette's place, and the places of its income and price.
constexpr double kNewCharaX = -196;
constexpr double kNewCharaUnknownX = -182;
constexpr NextRankAmountTexts::Places kIncomeAt{107, 79, 161, 197};
constexpr NextRankAmountTexts::Places kPriceAt{-54, -79, 0, 0};
// These places replace the usual ones when an amount is unknown, since one text then stands where
// several are used for a figure.
constexpr double kUnknownIncomeX = 113;
constexpr double kUnknownIncomeLabelX = 156;
constexpr double kUnknownPriceX = -50;
constexpr const char* kUnknown = "???";
constexpr const char* kUnknownName = "？？？";
// What the next-unlock panel shows; all of it goes once every rank is unlocked.
constexpr const char* kNextPanel[] = {"nextCaption", "newLv", "newChara",         "newKinoko",          "rankStar",           "newKinokoRankText",
                                      "newKinokoNameText", "specWaku",          "priceWaku",          "newKinokoSpec1Text",
                                      "newKinokoSpec2Text", "newKinokoSpec3Text", "newKinokoSpecPointText", "newKinokoSpec4Text",
                                      "newKinokoPrice1Text", "newKinokoPrice2Text", "newKinokoPrice3Text",
                                      "newKinokoPricePointText", "okButton"};

std::string slotName(const char* base, int k) { return base + std::to_string(k); }

void setChildX(const std::shared_ptr<platform::Clip>& parent, const char* path, double x) {
  if (auto object = child(parent, path)) object->x = x;
}

}  // namespace

KinokoSyutsugenPop::KinokoSyutsugenPop() : MainScenePopup(LAST_FRAME) {
  restAtTwo();
  // _loop handles steps and drags only while the timeline rests on this frame.
  stopAt(SHOWN_FRAME);
  stopAt(LAST_FRAME);
}

void KinokoSyutsugenPop::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  // The two-look buttons rest at their first look.
  for (const char* name : {"plusButton", "minusButton", "okButton"}) {
    if (auto button = childClip(pop, name)) button->gotoAndStop(1);
  }
  // Without services there is nothing to register with, but the buttons' looks are already set.
  if (!services_) return;
  auto& taps = services_->taps();
  // Press, release and slide-off each store their own code, so a reader of `onButtonFlg` can
  // follow a held button. The codes are captured by value because this helper's parameters are
  // gone by the time the events fire.
  auto holdButton = [&](const char* name, int down, int up, int out) {
    auto button = child(pop, name);
    if (!button) return;
    taps.addEventListenerDownUp(
        button, [this, down](platform::PointerEvent&) { onButtonFlg = down; },
        [this, up](platform::PointerEvent&) { onButtonFlg = up; });
    taps.addEventListenerOut(button, [this, out](platform::PointerEvent&) { onButtonFlg = out; });
    taps.setDownMeido(button, 0);
  };
  holdButton("plusButton", BUTTON_PLUS_DOWN, BUTTON_PLUS_UP, BUTTON_PLUS_OUT);
  holdButton("minusButton", BUTTON_MINUS_DOWN, BUTTON_MINUS_UP, BUTTON_MINUS_OUT);
  if (auto bar = child(pop, "scrollBar")) {
    // Press and move share `onScrollBarX` and the one flag, so a move that arrives before the flag
    // is read replaces the press.
    taps.addEventListenerDown(bar, [this](platform::PointerEvent& e) {
      onScrollBarX = e.stageX;
      onButtonFlg = BUTTON_SCROLL_DOWN;
    });
    taps.addEventListenerMove(bar, [this](platform::PointerEvent& e) {
      onScrollBarX = e.stageX;
      onButtonFlg = BUTTON_SCROLL_MOVE;
    });
    taps.setDownMeido(bar, 0);
  }
  registerTap(child(pop, "okButton"), [this] { onButtonFlg = BUTTON_KAIHOU; });
  registerTap(child(pop, "closeButton"), [this] { onButtonFlg = BUTTON_CLOSE; });
}

// Maps a window to the thumb's x: top 5 lies at the minimum, top `pageNoMax` at the maximum. With
// 25 ranks, top 15 is 10 of 20 steps along, the middle. Five ranks or fewer need no travel, and
// returning early for them also avoids a division by zero. Multiplying by the travel first keeps
// the division in floating point.
double KinokoSyutsugenPop::thumbX(int top, int pageNoMax) {
  if (pageNoMax <= SLOT_MAX) return SCROLL_CURRENT_POSITION_X_MIN;
  return kTravel * (top - SLOT_MAX) / (pageNoMax - SLOT_MAX) + SCROLL_CURRENT_POSITION_X_MIN;
}

// Turns a thumb position back into a window. Each end of the travel is fixed to the first or last
// full window, and the tops between share the rest. A thumb placed by thumbX for a top from 5 to
// `pageNoMax` reads back as that same top.
int KinokoSyutsugenPop::topOfThumb(double x, int pageNoMax, int current) {
  if (x <= SCROLL_CURRENT_POSITION_X_MIN) return pageNoMax <= SLOT_MAX ? pageNoMax : SLOT_MAX;
  if (x >= SCROLL_CURRENT_POSITION_X_MAX) return pageNoMax;
  if (pageNoMax <= SLOT_MAX) return pageNoMax;
  // The open travel is cut into equal stretches for the tops 6 to pageNoMax - 1, a boundary
  // belonging to the lower top.
  int top = current;
  // With 10 ranks the boundaries lie at 0, 1/4, 1/2 and 3/4 of the travel for tops 6 to 9, so a
  // thumb at 0.6 gives 8, the last boundary passed. With 6 ranks the loop does not run, so its
  // zero divisor is never used and the current top stays.
  for (int i = SLOT_MAX; i <= pageNoMax - 2; ++i) {
    if (x > kTravel * (i - SLOT_MAX) / (pageNoMax - SLOT_MAX - 1) + SCROLL_CURRENT_POSITION_X_MIN) top = i + 1;
  }
  return top;
}

void KinokoSyutsugenPop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  onButtonFlg = 0;
  Tutility::toEnabled(pop, true);
  // The digits are set up before mcUpdate, which turns them through their `rank` clip.
  for (int g = 1; g <= 2; ++g) {
    for (int d = 1; d <= 3; ++d) {
      if (auto digit = pop ? pop->getChild<BookRankMC>("kinokoRankHani" + std::to_string(g) + "_" + std::to_string(d)) : nullptr) {
        digit->change();
      }
    }
  }
  // The first window ends at the board's current page, so a page below 5 opens with a shorter row.
  nextPage = mainScene_ ? mainScene_->board().pageNo : 1;
  mcUpdate(nextPage);
  placeThumb(nextPage);
  // Comes before newKinokoUpdate, which sets the frame of this piece's sprite.
  if (auto piece = newKinokoPiece()) piece->changeBig();
  newKinokoUpdate();
  newKinokoKaihouButtonUpdate();
  // The bar and the close button take taps from the start; the step and buy buttons wake at
  // frame 15; the thumb never does, so a press on it reaches the bar.
  Tutility::toEnabled(child(pop, "scrollBar"), true);
  for (const char* name : {"plusButton", "minusButton", "okButton", "scrollCurrentPosition"}) {
    Tutility::toEnabled(child(pop, name), false);
  }
}

void KinokoSyutsugenPop::_loop() {
  if (stat != 1) return;
  const int frame = currentFrame();
  if (frame == INPUT_FRAME) {
    Tutility::toEnabled(child(pop, "plusButton"), true);
    Tutility::toEnabled(child(pop, "minusButton"), true);
    newKinokoKaihouButtonUpdate();
  } else if (frame == SHOWN_FRAME) {
    auto thumb = child(pop, "scrollCurrentPosition");
    // A changed `nextPage` wins over a moved thumb: placeThumb overwrites the thumb's x and saves
    // it, so the move is not read as a drag on the next tick.
    if (nextPage != nextPageKako) {
      mcUpdate(nextPage);
      placeThumb(nextPage);
    } else if (thumb && thumb->x != scrollCurrentPositionKako) {
      // A drag: the window follows the thumb, which stays where the finger left it.
      nextPage = topOfThumb(thumb->x, mainScene_ ? mainScene_->board().pageNoMax : 1, nextPage);
      // A drag that stays within one window redraws nothing. The saved x is then left as it was,
      // so the test above simply repeats on the next tick.
      if (nextPage != nextPageKako) {
        mcUpdate(nextPage);
        scrollCurrentPositionKako = thumb->x;
      }
    }
    newKinokoKaihouButtonUpdate();
  }
  endAtLastFrame();
}

// Redraws for a changed `pageNoMax`. The window keeps its top, but the maximum text, the thumb's
// scale and the next rank's panel depend on that value. The buy button is left to _loop, which
// refreshes it at the shown frame.
void KinokoSyutsugenPop::newKinokoKaihou() {
  mcUpdate(nextPage);
  placeThumb(nextPage);
  newKinokoUpdate();
}

// Draws the window whose highest rank is `top`. Top 8 gives a low end of 4 and ranks 4 to 8 in
// five slots; top 3 gives ranks 1 to 3 at -100, 1 and 102, with slots 4 and 5 hidden.
void KinokoSyutsugenPop::mcUpdate(int top) {
  const int pageNoMax = mainScene_ ? mainScene_->board().pageNoMax : top;
  const int shown = std::clamp(top, 1, SLOT_MAX);
  const int low = std::max(1, top - (SLOT_MAX - 1));
  for (int k = 1; k <= SLOT_MAX; ++k) {
    auto holder = pop ? pop->getChild<Chara>(slotName("chara", k)) : nullptr;
    auto label = child(pop, slotName("kinokoRank", k));
    if (k > shown) {
      hide(holder);
      hide(label);
      continue;
    }
    const int rank = low + k - 1;
    const double x = kSlotX[shown][k - 1];
    if (holder) {
      holder->change(CharaLookup::setCharaMC(rank));
      if (auto mc = holder->charaMC()) mc->gotoAndStop("new");
      holder->x = x;
      holder->visible = true;
    }
    if (label) {
      label->x = x;
      label->visible = true;
      setText(pop, slotName("kinokoRank", k) + ".kinokoRankText", std::to_string(rank));
    }
  }
  setRangeDigits(1, low);
  setRangeDigits(2, top);
  setText(pop, "kinokoRankMaxText", std::to_string(pageNoMax));
  // Marks this window as drawn. Without it _loop would redraw on every tick at the shown frame and
  // not reach the drag branch.
  nextPageKako = top;
}

// Writes a rank into one group of three digit clips, filled from the left without leading zeros:
// 47 uses the first two and hides the third, while 305 keeps its middle zero. Group 1 is the
// window's low end, group 2 its top.
void KinokoSyutsugenPop::setRangeDigits(int group, int rank) {
  std::shared_ptr<BookRankMC> digit[4];
  for (int d = 1; d <= 3; ++d) {
    digit[d] = pop ? pop->getChild<BookRankMC>("kinokoRankHani" + std::to_string(group) + "_" + std::to_string(d)) : nullptr;
  }
  auto set = [&](int place, int value) {
    if (!digit[place]) return;
    digit[place]->visible = true;
    // Digit 0 stands on frame 1, so a 7 is frame 8.
    if (digit[place]->rank) digit[place]->rank->gotoFrame(value + 1);
  };
  const int r = std::clamp(rank, 0, 999);
  if (r >= 100) {
    set(1, r / 100);
    set(2, r / 10 % 10);
    set(3, r % 10);
  } else if (r >= 10) {
    set(1, r / 10);
    set(2, r % 10);
    hide(digit[3]);
  } else {
    set(1, r);
    hide(digit[2]);
    hide(digit[3]);
  }
}

// The clamp keeps short windows at the minimum: with 20 ranks, top 3 would come out 2/15 of the
// travel before it. Saving the placed x keeps _loop from taking this move for a drag.
void KinokoSyutsugenPop::placeThumb(int top) {
  const double x = thumbX(top, mainScene_ ? mainScene_->board().pageNoMax : top);
  const double placed = std::clamp(x, SCROLL_CURRENT_POSITION_X_MIN, SCROLL_CURRENT_POSITION_X_MAX);
  if (auto thumb = child(pop, "scrollCurrentPosition")) thumb->x = placed;
  scrollCurrentPositionKako = placed;
}

// Works in layers: the whole panel is shown and filled as if the rank were known, then the unknown
// parts are overwritten or hidden. Showing the panel any later would bring the hidden parts back.
void KinokoSyutsugenPop::newKinokoUpdate() {
  if (!mainScene_) return;
  const int r = mainScene_->board().pageNoMax + 1;
  if (r > MainScene::KINOKO_MAX) {
    for (const char* name : kNextPanel) hide(child(pop, name));
    show(child(pop, "rankMaxMC"));
    return;
  }
  hide(child(pop, "rankMaxMC"));
  for (const char* name : kNextPanel) show(child(pop, name));

  auto newChara = pop ? pop->getChild<Chara>("newChara") : nullptr;
  if (newChara) {
    newChara->changeSilhouette(CharaLookup::setCharaMC(r), true);
    newChara->x = kNewCharaX;
  }
  if (auto piece = newKinokoPiece()) {
    if (piece->kinokoSprite()) piece->kinokoSprite()->gotoFrame(r);
  }
  Tables* tables = services_ ? &services_->tables() : nullptr;
  setText(pop, "newKinokoRankText", std::to_string(r));
  setText(pop, "newKinokoNameText", tables ? tables->getKinokoData(r, 1) : "");
  NextRankAmountTexts::setIncome(pop, tables ? MyUtil::toNumber(tables->getKinokoData(r, 2)) : 0, kIncomeAt);
  const double price = mainScene_->board().kaihouPrice(r);
  // A NaN goes in as 0 only for the moment; unknownPrice below replaces it.
  NextRankAmountTexts::setPrice(pop, std::isnan(price) ? 0 : price, kPriceAt);
  auto unknownPrice = [&] {
    setText(pop, "newKinokoPrice1Text", kUnknown);
    setChildX(pop, "newKinokoPrice1Text", kUnknownPriceX);
    for (const char* name : {"newKinokoPrice2Text", "newKinokoPrice3Text", "newKinokoPricePointText"}) hide(child(pop, name));
  };
  // A price the data cannot give is shown as unknown; the rank cannot be bought.
  if (std::isnan(price)) unknownPrice();

  // Here the price turns unknown too, even when the board can give one.
  if (mainScene_->board().kinokoMaxRank < r) {
    // Never grown on the table: only its shape is known.
    if (newChara) newChara->x = kNewCharaUnknownX;
    hide(child(pop, "newKinoko"));
    setText(pop, "newKinokoNameText", kUnknownName);
    setText(pop, "newKinokoSpec1Text", kUnknown);
    setChildX(pop, "newKinokoSpec1Text", kUnknownIncomeX);
    setChildX(pop, "newKinokoSpec4Text", kUnknownIncomeLabelX);
    for (const char* name : {"newKinokoSpec2Text", "newKinokoSpec3Text", "newKinokoSpecPointText"}) hide(child(pop, name));
    unknownPrice();
  }
}

// Called on ticks at INPUT_FRAME and SHOWN_FRAME as well as from _start, so the button follows
// isNextKaihouReady without a separate signal. Once every rank is unlocked it returns early, as
// newKinokoUpdate has hidden the button.
void KinokoSyutsugenPop::newKinokoKaihouButtonUpdate() {
  if (!mainScene_ || mainScene_->board().pageNoMax >= MainScene::KINOKO_MAX) return;
  auto button = childClip(pop, "okButton");
  if (!button) return;
  const bool ready = mainScene_->board().isNextKaihouReady();
  button->gotoAndStop(ready ? 1 : 2);
  // Before frame 15 the buy button sleeps with the step buttons, whatever the money.
  Tutility::toEnabled(button, ready && currentFrame() >= INPUT_FRAME);
}

std::shared_ptr<Kinoko> KinokoSyutsugenPop::newKinokoPiece() const {
  return pop ? pop->getChild<Kinoko>("newKinoko") : nullptr;
}

// Finds everything it releases by name in `pop`, so it has to run before the panel's children are
// removed.
void KinokoSyutsugenPop::releaseSlots() {
  if (!pop) return;
  for (int k = 1; k <= SLOT_MAX; ++k) {
    if (auto holder = pop->getChild<Chara>(slotName("chara", k))) holder->_delete();
  }
  if (auto holder = pop->getChild<Chara>("newChara")) holder->_delete();
  for (int g = 1; g <= 2; ++g) {
    for (int d = 1; d <= 3; ++d) {
      if (auto digit = pop->getChild<BookRankMC>("kinokoRankHani" + std::to_string(g) + "_" + std::to_string(d))) {
        digit->_delete();
      }
    }
  }
  if (auto piece = newKinokoPiece()) piece->_delete();
}

void KinokoSyutsugenPop::_delete() {
  // Taps go first because their handlers capture `this` and would otherwise still point at a popup
  // being taken apart.
  stopAndForgetTaps();
  releaseSlots();
  if (pop) pop->removeChildren();
  pop = nullptr;
  MainScenePopup::_delete();
}

}  // namespace mellowcap
