/*
 * Runs the refill as small state machines stepped once a loop pass: one for each droplet, one for
 * the drop that falls by itself and one for the completing water. A caught droplet flies to the
 * meter and its landing adds to the refill time; the time update redraws the meter and, once
 * nothing remains, creates the water and sets waterEvent to 1. waterSequence then carries the
 * water from the panel to the sprayer button, reports completion and jumps to the last frame. The
 * refill time and the two water clips live in the sprayer, not here.
 */
#include "game/popups/KirifukiKaifukuPop.h"

#include <algorithm>
#include <string>

#include "app/GameServices.h"
#include "app/MyClickManager.h"
#include "app/MyUtil.h"
#include "app/SoundMaster.h"
#include "app/Sutility.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/WaterMC1.h"
#include "game/clips/WaterMC2.h"
#include "game/main_scene/MainScene.h"
#include "game/popups/KirifukiKaifukuDougaPop.h"
#include "platform/display/TextField.h"

namespace mellowcap {

namespace {

constexpr double kDropFactor = 0.7;
constexpr double kWaterFactor = 0.68;
// Fading starts once a flight's dis is under 20. From alpha 1, steps of 0.15 reach 0.1 after six
// passes, and the seventh is clamped to 0.
constexpr double kFadeBelow = 20;
constexpr double kFadeStep = 0.15;
constexpr int kShowEvery = 3;

bool atLast(const platform::Clip& clip) { return clip.currentFrame() == clip.totalFrames(); }

// Over the screen: just below the scene's popup layer marker.
void intoPopupLayer(MainScene& scene, const std::shared_ptr<platform::DisplayObject>& clip) {
  // Adding at the marker's own index pushes the marker up by one and leaves the clip directly
  // beneath it. Without a marker the clip goes on top of the scene.
  const int at = scene.layerPopDummy ? scene.getChildIndex(scene.layerPopDummy.get()) : -1;
  if (at >= 0) {
    scene.addChildAt(clip, at);
  } else {
    scene.addChild(clip);
  }
}

}  // namespace

KirifukiKaifukuPop::KirifukiKaifukuPop() : MainScenePopup(LAST_FRAME) {
  restAtTwo();
  // The screen stands while its panel opens and is used; the panel opens from its frame 2.
  addFrameScript(OPENED_FRAME, [this] {
    stop();
    if (waku) waku->gotoAndPlay(WAKU_OPEN_FRAME);
  });
  stopAt(HOLD_FRAME);
  stopAt(LAST_FRAME);
}

void KirifukiKaifukuPop::bindChildren() {
  waku = getChild<platform::Clip>("waku");
  for (int i = 1; i <= SUITEKI_MAX; ++i) suiteki[i] = childClip(waku, "suiteki" + std::to_string(i));
  suitekiFall_ = childClip(waku, "suitekiFall");
  suitekiFallBase_ = childClip(waku, "suitekiFallBase");
  if (waku && services_) {
    auto& taps = services_->taps();
    // Press and move share one latch, so a move arriving before the owner has read a press
    // replaces both its code and its point.
    auto latchPoint = [this](platform::PointerEvent& e, int code) {
      onButtonDownFlg = code;
      moveX = e.stageX;
      moveY = e.stageY;
    };
    taps.addEventListenerDownUp(
        waku, [latchPoint](platform::PointerEvent& e) { latchPoint(e, 1); },
        [this](platform::PointerEvent&) { onButtonUpFlg = 1; });
    taps.addEventListenerMove(waku, [latchPoint](platform::PointerEvent& e) { latchPoint(e, 2); });
    taps.addEventListenerOut(waku, [this](platform::PointerEvent&) { onButtonUpFlg = 2; });
    taps.setDownMeido(waku, 0);
  }
  registerTap(child(waku, "okButton"), [this] { onOkButton(); });
  registerTap(child(waku, "dougaButton"), [this] { onDougaButton(); });
}

void KirifukiKaifukuPop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  for (int i = 1; i <= SUITEKI_MAX; ++i) {
    suitekiEvent[i] = 0;
    if (!suiteki[i]) continue;
    suiteki[i]->visible = false;
    // The resting places are recorded at the open because a flight moves the clip itself; putBack
    // needs them to return it.
    suitekiInitX[i] = suiteki[i]->x;
    suitekiInitY[i] = suiteki[i]->y;
    // Touches go to the panel, which the scene hit-tests against each droplet.
    Tutility::toEnabled(suiteki[i], false);
  }
  suitekiFallEvent = 0;
  // This must be cleared before the time update below, which sends the water at once if the refill
  // is already complete and refuses to while the value is not 0.
  waterEvent = 0;
  showFrame_ = 0;
  if (suitekiFall_) {
    suitekiFall_->visible = false;
    fallInitX_ = suitekiFall_->x;
    fallInitY_ = suitekiFall_->y;
    Tutility::toEnabled(suitekiFall_, false);
  }
  int shown = 0;
  // A droplet drawn twice is simply drawn again, so exactly 15 different ones show. The loop can
  // end because 15 is below the 33 slots; drawing an empty slot ends it early.
  while (shown < SUITEKI_SHOWN_AT_OPEN) {
    const auto& drop = suiteki[Tutility::getRandom(1, SUITEKI_MAX)];
    if (!drop) break;
    if (drop->visible) continue;
    drop->visible = true;
    ++shown;
  }
  if (suitekiFallBase_) suitekiFallBase_->gotoAndPlay(2);
  kirifukiKaifukuTimeUpdate();
  if (auto ok = childClip(waku, "okButton")) ok->gotoAndStop(2);
  showTicketCount(mainScene ? mainScene->sprayer().kirifukiTicket : 0);
  Tutility::toEnabled(child(waku, "okButton"), true);
  Tutility::toEnabled(child(waku, "kirifukiKaifukuTimeText"), false);
}

void KirifukiKaifukuPop::showTicketCount(int tickets) {
  auto button = childClip(waku, "dougaButton");
  if (!button) return;
  const bool withTickets = tickets > 0;
  button->gotoAndStop(withTickets ? 2 : 1);
  for (const char* name : {"kirifukiTicketWaku", "kirifukiTicketXText", "kirifukiTicketText"}) {
    setVisible(child(button, name), withTickets);
  }
  if (withTickets) setText(button, "kirifukiTicketText", std::to_string(tickets));
}

void KirifukiKaifukuPop::hideDougaButton() { setVisible(child(waku, "dougaButton"), false); }

void KirifukiKaifukuPop::kirifukiKaifukuTimeUpdate() {
  if (!mainScene_) return;
  Sprayer& sprayer = mainScene_->sprayer();
  const int length = sprayer.kirifukiKaifukuTimeMax;
  const int done = sprayer.kirifukiKaifukuTime;
  const int remaining = length - done;
  // A zero length counts as full, which avoids dividing by zero. Otherwise the first limit above
  // the ratio picks the meter frame: 30 of 120 gives 0.25, not below 0.2 but below 0.4, so frame
  // 3. From 0.98 up the frame stays 7.
  const double ratio = length > 0 ? static_cast<double>(done) / length : 1;
  int frame = 7;
  for (auto [below, meter] : {std::pair{0.02, 1}, std::pair{0.2, 2}, std::pair{0.4, 3}, std::pair{0.6, 4},
                              std::pair{0.8, 5}, std::pair{0.98, 6}}) {
    if (ratio < below) {
      frame = meter;
      break;
    }
  }
  if (auto meter = childClip(waku, "water")) meter->gotoAndStop(frame);
  setText(waku, "kirifukiKaifukuTimeText", Sutility::secHenkan(remaining));
  // One water a refill, and none over a screen already closed by OK.
  if (remaining > 0 || waterEvent != 0) return;
  // This is a reference to the sprayer's own pointer, so the assignment stores the new clip there,
  // where waterSequence finds it after it has left the panel.
  auto& water = sprayer.waterMC1;
  water = StageClip::create<WaterMC1>();
  water->visible = false;
  if (auto meter = child(waku, "water")) {
    water->x = meter->x;
    water->y = meter->y;
  }
  if (auto marker = child(waku, "layerWaterNakaDummy")) {
    waku->addChildAt(water, waku->getChildIndex(marker.get()));
  } else if (waku) {
    waku->addChild(water);
  }
  // Leaving 0 here makes later time updates return at the check above while the water is on its
  // way.
  waterEvent = 1;
  sprayer.kirifukiKaifukuFlg = 0;
  sprayer.kirifukiFukidashiUpdate();
  auto full = childClip(waku, "suitekiMaxMC");
  if (full && full->currentFrame() == 2) full->gotoAndPlay(3);
}

void KirifukiKaifukuPop::playSound(const std::string& name) {
  if (services_) services_->sound().playSE(name);
}

void KirifukiKaifukuPop::_loop() {
  if (stat != 1) return;
  // Droplets move before the water sequence, so the landing that completes the refill starts the
  // water's first step in the same pass. The frame checks come last and see any jump the sequence
  // made.
  showDroplets();
  flyDroplets();
  fallingDrop();
  waterSequence();
  frameChecks();
}

void KirifukiKaifukuPop::showDroplets() {
  if (++showFrame_ < kShowEvery) return;
  showFrame_ = 0;
  // Up to 33 random draws look for a hidden droplet, and the first one found ends the search.
  // Flying droplets are still visible and so are passed over; when all are visible nothing
  // changes.
  for (int draw = 0; draw < SUITEKI_MAX; ++draw) {
    const auto& drop = suiteki[Tutility::getRandom(1, SUITEKI_MAX)];
    if (!drop || drop->visible) continue;
    drop->visible = true;
    return;
  }
}

void KirifukiKaifukuPop::putBack(platform::Clip& drop, double x, double y) {
  drop.visible = false;
  drop.alpha = 1;
  drop.x = x;
  drop.y = y;
}

void KirifukiKaifukuPop::flyDroplets() {
  for (int i = 1; i <= SUITEKI_MAX; ++i) {
    const auto& drop = suiteki[i];
    if (!drop) continue;
    switch (suitekiEvent[i]) {
      case 1: {
        // The slot number spreads the landings over five points: droplet 7 gives 7 % 5 = 2 and
        // lands at (0, 7). This pass only sets the flight up; its first step comes on the next
        // one.
        const int target = i % 5;
        suitekiFlight_[i].start(*drop, SUITEKI_TARGET_X[target], SUITEKI_TARGET_Y[target], Flight::shrinking(kDropFactor));
        suitekiEvent[i] = 2;
        break;
      }
      case 2: {
        const bool arrived = suitekiFlight_[i].step(*drop);
        if (suitekiFlight_[i].dis < kFadeBelow && drop->alpha > 0) drop->alpha = std::max(0.0, drop->alpha - kFadeStep);
        if (!arrived) break;
        putBack(*drop, suitekiInitX[i], suitekiInitY[i]);
        dropletLanded(i);
        suitekiEvent[i] = 3;
        break;
      }
      // The arrived state lasts until the next pass, so a droplet is not back at rest in the pass
      // in which it landed.
      case 3:
        suitekiEvent[i] = 0;
        break;
      default:
        break;
    }
  }
}

void KirifukiKaifukuPop::dropletLanded(int) {
  // A droplet landing after the refill completed, or after OK, adds nothing.
  if (waterEvent != 0 || !mainScene_) return;
  Sprayer& sprayer = mainScene_->sprayer();
  sprayer.kirifukiKaifukuTime += MainScene::KIRIFUKI_KAIFUKU_TIME;
  // The time is capped before the update below, so the remaining wait reads exactly 0 and not
  // less. The offer popup and its button go too, as there is nothing left to refill.
  if (sprayer.kirifukiKaifukuTime >= sprayer.kirifukiKaifukuTimeMax) {
    sprayer.kirifukiKaifukuTime = sprayer.kirifukiKaifukuTimeMax;
    hideDougaButton();
    mainScene_->popups().closeKirifukiKaifukuDougaPop();
  }
  kirifukiKaifukuTimeUpdate();
  auto& count = mainScene_->achievements().suitekiKaisyuuJisseki;
  // The count stops at its maximum, and that same capped value is reported for each achievement
  // number in the list.
  count = std::min(count + 1, MainScene::JISSEKI_PARAM_MAX);
  for (int n : MainScene::JISSEKI_NO_SUITEKI_KAISYUU) mainScene_->jissekiUpdate(n, count);
}

void KirifukiKaifukuPop::fallingDrop() {
  if (!suitekiFall_ || !suitekiFallBase_) return;
  // The falling drop cycles without being touched: its base plays to the end, the drop appears,
  // flies to the middle target and is put back, then the base restarts. It never calls
  // dropletLanded, so it takes no time off the wait.
  switch (suitekiFallEvent) {
    case 0:
      if (!atLast(*suitekiFallBase_)) break;
      suitekiFall_->visible = true;
      suitekiFallBase_->gotoAndStop(1);
      suitekiFallEvent = 1;
      break;
    case 1:
      fallFlight_.start(*suitekiFall_, SUITEKI_TARGET_X[2], SUITEKI_TARGET_Y[2], Flight::shrinking(kDropFactor));
      fallFlight_.step(*suitekiFall_);
      suitekiFallEvent = 2;
      break;
    case 2: {
      const bool arrived = fallFlight_.step(*suitekiFall_);
      if (fallFlight_.dis < kFadeBelow && suitekiFall_->alpha > 0) {
        suitekiFall_->alpha = std::max(0.0, suitekiFall_->alpha - kFadeStep);
      }
      if (!arrived) break;
      playSound("se_suiteki");
      putBack(*suitekiFall_, fallInitX_, fallInitY_);
      suitekiFallEvent = 3;
      break;
    }
    case 3:
      // Once the refill is complete the drop stays still.
      if (mainScene_ && mainScene_->sprayer().kirifukiKaifukuTime < mainScene_->sprayer().kirifukiKaifukuTimeMax) {
        suitekiFallBase_->gotoAndPlay(2);
        suitekiFallEvent = 0;
      }
      break;
    default:
      break;
  }
}

void KirifukiKaifukuPop::waterSequence() {
  if (!mainScene_) return;
  Sprayer& sprayer = mainScene_->sprayer();
  auto& water = sprayer.waterMC1;
  switch (waterEvent) {
    case 1:
      setVisible(child(waku, "suitekiMaxMC"), false);
      if (auto meter = child(waku, "water")) {
        if (auto marker = child(waku, "layerWaterUeDummy")) {
          // With the meter below the marker, moving it to the marker's index minus one places it
          // directly under the marker: for a marker at 6 the meter goes to 5.
          waku->setChildIndex(meter.get(), std::max(0, waku->getChildIndex(marker.get()) - 1));
        }
        if (auto clip = childClip(waku, "water")) clip->gotoAndStop(1);
      }
      if (water) {
        water->visible = true;
        water->gotoAndPlay(3);
      }
      waterEvent = 2;
      break;
    case 2:
      if (!water) break;
      // The parent check lets the move happen once, even if the clip is still at this frame on the
      // next pass. The position is converted while the clip is still in the panel, since its
      // coordinates depend on its parent.
      if (water->currentFrame() == WATER_LEAVE_FRAME && water->parent() == waku.get()) {
        playSound("se_kirifukiKaifukuEnsyutsu");
        const platform::Point at = mainScene_->globalToLocal(water->localToGlobal({0, 0}));
        waku->removeChild(water.get());
        water->x = at.x;
        water->y = at.y;
        intoPopupLayer(*mainScene_, water);
      }
      if (water->currentFrame() >= WATER_AIM_FRAME) {
        // The drop inside the clip is what must land on the button.
        auto button = child(mainScene_->footer, "kirifukiButton");
        platform::Point target{water->x, water->y};
        if (button) target = mainScene_->globalToLocal(button->localToGlobal({0, 0}));
        // With the button at (100, 400) and the inner drop at (5, -10), the clip aims for (95,
        // 410).
        if (water->water) {
          target.x -= water->water->x;
          target.y -= water->water->y;
        }
        waterFlight_.start(*water, target.x, target.y, Flight::shrinking(kWaterFactor));
        // The panel starts closing as the water sets off; frameChecks plays the screen's own
        // closing once the panel has reached its last frame.
        if (waku) waku->gotoAndPlay(WAKU_CLOSE_FRAME);
        waterEvent = 3;
      }
      break;
    case 3:
      if (!water || water->currentFrame() < WATER_FLY_FRAME) break;
      // A flight with no distance left is not stepped and counts as arrived.
      if (waterFlight_.dis > 0 && !waterFlight_.step(*water)) break;
      waterEvent = 4;
      break;
    case 4: {
      playSound("se_kirifukiKaifukuButton");
      auto& splash = sprayer.waterMC2;
      splash = StageClip::create<WaterMC2>();
      // The splash takes the inner drop's position, so it has to be placed before the water clip
      // is released below.
      splash->x = water ? water->x + (water->water ? water->water->x : 0) : 0;
      splash->y = water ? water->y + (water->water ? water->water->y : 0) : 0;
      intoPopupLayer(*mainScene_, splash);
      splash->gotoAndPlay(2);
      MainScene::releaseClip(water);
      sprayer.kirifukiKaifukuKanryou();
      waterEvent = 5;
      break;
    }
    case 5: {
      auto& splash = sprayer.waterMC2;
      // A missing splash counts as finished, so the screen can still close.
      if (splash && splash->currentFrame() < SPLASH_LAST_FRAME) break;
      MainScene::releaseClip(splash);
      gotoAndStop(LAST_FRAME);
      waterEvent = 0;
      break;
    }
    default:
      break;
  }
}

void KirifukiKaifukuPop::frameChecks() {
  if (currentFrame() == OPENED_FRAME && waku && atLast(*waku)) gotoAndPlay(CLOSE_FRAME);
  // After an early OK the water never ran its fourth step, so completion is reported here instead.
  // In the water's case the screen waits at this frame until the splash ends.
  if (currentFrame() == HOLD_FRAME && waterEvent == WATER_CLOSED_BY_OK) {
    if (mainScene_) mainScene_->sprayer().kirifukiKaifukuKanryou();
    gotoAndStop(LAST_FRAME);
  }
  endAtLastFrame();
}

void KirifukiKaifukuPop::_delete() {
  // Taps are stopped first, while the panel and its buttons still exist, and only then are the
  // clips dropped.
  stopAndForgetTaps();
  suiteki.fill(nullptr);
  suitekiFall_ = nullptr;
  suitekiFallBase_ = nullptr;
  if (waku) waku->removeChildren();
  waku = nullptr;
  MainScenePopup::_delete();
}

}  // namespace mellowcap
