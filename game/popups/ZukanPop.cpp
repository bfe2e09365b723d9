/*
 * Shows the ranks from 1 to 200 a page at a time, reusing the same `ZUKAN_MAX` entry clips for
 * every page. `_start` finds the entries, gives each a tap key and draws page 1; `next` and `prev`
 * change `pageNo` and redraw through `drawPage`. An entry's look follows from its rank, the best
 * rank and the highest unlocked rank, the last two read from the scene's board at every draw. The
 * page and close buttons are switched on when the opening reaches `BUTTONS_FRAME`.
 */
#include "game/popups/ZukanPop.h"

#include <algorithm>
#include <string>

#include "app/GameServices.h"
#include "app/MyClickManager.h"
#include "app/MySprite.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/Chara.h"
#include "game/figures/Kinoko.h"

namespace mellowcap {

namespace {

constexpr int kRankMax = 200;

}  // namespace

ZukanPop::ZukanPop() : MainScenePopup(LAST_FRAME) {
  restAtTwo();
  stopAt(SHOWN_FRAME);
  stopAt(LAST_FRAME);
}

void ZukanPop::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(child(pop, "nextButton"), [this] { onNextButton(); });
  registerTap(child(pop, "prevButton"), [this] { onPrevButton(); });
  registerTap(child(pop, "closeButton"), [this] { onCloseButton(); });
}

void ZukanPop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  pageNo = 1;
  const int best = std::clamp(mainScene ? mainScene->board().kinokoMaxRank : 1, 1, kRankMax);
  // Rounds up to whole pages: a best rank of `ZUKAN_MAX` gives 1 page and one more gives 2. The
  // clamp to at least 1 means there is always a first page.
  pageNoMax_ = (best - 1) / ZUKAN_MAX + 1;
  MyClickManager* taps = services_ ? &services_->taps() : nullptr;
  // Entries count from 1, matching the art's names and the tap keys, so slot 0 is not filled.
  for (int i = 1; i <= ZUKAN_MAX; ++i) {
    zukan[i] = childClip(pop, "zukan" + std::to_string(i));
    auto& entry = zukan[i];
    if (!entry) continue;
    if (auto piece = std::dynamic_pointer_cast<Kinoko>(entry->getChildByName("kinoko"))) piece->changeBig();
    if (taps) {
      // The listener is the same for all entries; the key set below tells `onZukan` which one was
      // tapped.
      taps->addEventListener(entry, [this](platform::PointerEvent& e) {
        onZukan(services_ ? services_->taps().getKey(e) : 0);
      });
      taps->setDownMeido(entry, 0);
      taps->setKey(entry, i);
    }
    // The entry's parts never take a tap: a tap anywhere on the entry is the entry's.
    Tutility::toEnabled(entry, false);
    for (const char* part : {"chara", "kinoko", "obi", "waku"}) {
      if (auto object = entry->getChildByName(part)) {
        object->mouseEnabled = false;
        if (auto* container = dynamic_cast<platform::Container*>(object.get())) container->mouseChildren = false;
      }
    }
  }
  drawPage();
  setVisible(child(pop, "nextButton"), pageNoMax_ > 1);
  hide(child(pop, "prevButton"));
  setPageText();
  for (const char* button : {"nextButton", "prevButton", "closeButton"}) Tutility::toEnabled(child(pop, button), false);
}

void ZukanPop::setPageText() {
  setText(pop, "pageNoText", std::to_string(pageNo));
  setText(pop, "pageNoMaxText", std::to_string(pageNoMax_));
}

void ZukanPop::drawPage() {
  for (int i = 1; i <= ZUKAN_MAX; ++i) drawEntry(i);
}

void ZukanPop::drawEntry(int i) {
  auto& entry = zukan[i];
  if (!entry) return;
  // On page 1 entry 1 is rank 1, on page 2 it is `ZUKAN_MAX` + 1. Entries that would pass rank 200
  // are hidden.
  const int rank = (pageNo - 1) * ZUKAN_MAX + i;
  entry->visible = rank <= kRankMax;
  if (rank > kRankMax) return;
  const int best = mainScene_ ? std::clamp(mainScene_->board().kinokoMaxRank, 1, kRankMax) : 1;
  // Here `pageNoMax` is a rank, unlike this class's `pageNoMax_`, which counts pages. With a best
  // rank of 10 and 7 unlocked, ranks 1 to 7 appear in colour, 8 to 10 as still silhouettes with
  // their mushroom, and 11 onwards empty and deaf.
  const int unlocked = mainScene_ ? mainScene_->board().pageNoMax : 1;
  auto holder = std::dynamic_pointer_cast<Chara>(entry->getChildByName("chara"));
  auto piece = std::dynamic_pointer_cast<Kinoko>(entry->getChildByName("kinoko"));
  auto obi = std::dynamic_pointer_cast<platform::Clip>(entry->getChildByName("obi"));
  auto waku = std::dynamic_pointer_cast<platform::Clip>(entry->getChildByName("waku"));
  if (rank <= best) {
    if (holder) {
      holder->visible = true;
      holder->change(mainScene_ ? mainScene_->setCharaMC(rank) : nullptr);
      if (auto mc = holder->charaMC()) mc->gotoAndStop("new");
      // Clears the tint first, as the holder may carry a silhouette from the page drawn before.
      Tutility::changeColor(holder, SILHOUETTE, 0);
    }
    hide(piece);
    if (rank > unlocked) {
      if (holder) {
        Tutility::changeColor(holder, SILHOUETTE, 1);
        Tutility::_stopAllClips(holder);
      }
      show(piece);
      if (piece && piece->kinokoSprite()) piece->kinokoSprite()->gotoFrame(rank);
    }
    show(obi);
    setText(obi, "rankText", std::to_string(rank));
    if (waku) waku->gotoAndStop(1);
    Tutility::toEnabled(entry, true);
  } else {
    if (holder) {
      holder->change(nullptr);
      holder->visible = false;
    }
    hide(piece);
    hide(obi);
    if (waku) waku->gotoAndStop(2);
    Tutility::toEnabled(entry, false);
  }
}

void ZukanPop::next() {
  ++pageNo;
  // Holds at the last page, so a further call redraws it instead of running past.
  if (pageNo >= pageNoMax_) {
    pageNo = pageNoMax_;
    hide(child(pop, "nextButton"));
  }
  show(child(pop, "prevButton"));
  setPageText();
  drawPage();
}

void ZukanPop::prev() {
  --pageNo;
  if (pageNo <= 1) {
    pageNo = 1;
    hide(child(pop, "prevButton"));
  }
  show(child(pop, "nextButton"));
  setPageText();
  drawPage();
}

void ZukanPop::_loop() {
  if (currentFrame() == BUTTONS_FRAME) {
    for (const char* button : {"nextButton", "prevButton", "closeButton"}) Tutility::toEnabled(child(pop, button), true);
  }
  endAtLastFrame();
}

void ZukanPop::_delete() {
  stopAndForgetTaps();
  for (int i = 1; i <= ZUKAN_MAX; ++i) {
    auto& entry = zukan[i];
    if (!entry) continue;
    // Both pieces are released before `removeChildren`, after which they could no longer be found
    // by name.
    if (auto holder = std::dynamic_pointer_cast<Chara>(entry->getChildByName("chara"))) holder->_delete();
    if (auto piece = std::dynamic_pointer_cast<Kinoko>(entry->getChildByName("kinoko"))) piece->_delete();
    entry->removeChildren();
    entry = nullptr;
  }
  emptyChild(pop);
  MainScenePopup::_delete();
}

}  // namespace mellowcap
