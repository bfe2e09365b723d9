/*
 * Builds the refill offer in one of two looks, picked from the ticket count read at the open and
 * kept in kirifukiTicketKioku, so that the later steps match the look already shown. Opening hangs
 * a ticket or water icon on each onlooker's character, and the running loop moves these icons with
 * the characters' bodies. Whether the reward was taken, and the granting of it, both go through
 * the sprayer, so this popup keeps no reward state of its own.
 */
#include "game/popups/KirifukiKaifukuDougaPop.h"

#include <string>

#include "app/Tutility.h"
#include "game/clips/CharaTicket.h"
#include "game/clips/CharaWater.h"
#include "game/clips/ChildDisplay.h"
#include "game/figures/Chara.h"
#include "game/main_scene/MainScene.h"

namespace mellowcap {

void KirifukiKaifukuDougaPop::_start(MainScene* mainScene) {
  kirifukiTicketKioku = mainScene ? mainScene->sprayer().kirifukiTicket : 0;
  showLookers(mainScene, pop);
  const bool tickets = kirifukiTicketKioku > 0;
  const int look = tickets ? 2 : 1;
  if (auto moji = childClip(pop, "moji")) moji->gotoAndStop(look);
  if (auto button = childClip(pop, "dougaButton")) button->gotoAndStop(look);
  for (const char* name : {"kirifukiTicketWaku", "kirifukiTicketXText", "kirifukiTicketText"}) {
    setVisible(child(pop, name), tickets);
  }
  if (tickets) setText(pop, "kirifukiTicketText", std::to_string(kirifukiTicketKioku));
  for (int n = 1; n <= 2; ++n) {
    auto holder = std::dynamic_pointer_cast<Chara>(child(pop, "chara" + std::to_string(n)));
    auto character = holder ? holder->charaMC() : nullptr;
    if (!character) continue;
    std::shared_ptr<platform::Clip> made;
    if (tickets) {
      made = StageClip::create<CharaTicket>();
    } else {
      made = StageClip::create<CharaWater>();
    }
    made->gotoAndStop(n);
    made->x = ICON_X;
    made->y = tickets ? TICKET_Y : WATER_Y;
    character->addChild(made);
    icon[n] = made;
  }
  openPopup(mainScene);
  setVideoReward();
  Tutility::toEnabled(child(pop, "closeButton"), true);
}

void KirifukiKaifukuDougaPop::bobIcons() {
  const double base = kirifukiTicketKioku > 0 ? TICKET_Y : WATER_Y;
  for (int n = 1; n <= 2; ++n) {
    if (!icon[n]) continue;
    auto holder = std::dynamic_pointer_cast<Chara>(child(pop, "chara" + std::to_string(n)));
    auto body = holder && holder->charaMC() ? childClip(holder->charaMC(), "mc") : nullptr;
    if (!body) continue;
    // The body's breath: down one unit in frames 6-10, 16-20 and from 26 on.
    const int f = body->currentFrame();
    // With tickets, body frame 8 puts the icon at -21 + 1 = -20 and frame 12 returns it to -21.
    // The height is set from the base on each pass, so the offset never adds up.
    const bool low = (f >= 6 && f <= 10) || (f >= 16 && f <= 20) || f >= 26;
    icon[n]->y = base + (low ? 1 : 0);
  }
}

void KirifukiKaifukuDougaPop::_loop() {
  if (stat != 1) return;
  countVideoRefresh();
  bobIcons();
  keepHopping(pop);
  endAtLastFrame();
}

bool KirifukiKaifukuDougaPop::rewardTaken() const {
  return mainScene_ && mainScene_->sprayer().getRewardKirifuki > 0;
}

void KirifukiKaifukuDougaPop::grantReward() {
  if (mainScene_) mainScene_->sprayer().setRewardKirifuki();
}

void KirifukiKaifukuDougaPop::_delete() {
  // The icons are stopped and taken off the characters before releaseLookers deals with the
  // onlookers. Emptying each slot makes a repeated release skip it.
  for (auto& made : icon) {
    if (!made) continue;
    Tutility::_stopAllClips(made.get());
    if (auto* parent = made->parent()) parent->removeChild(made.get());
    made = nullptr;
  }
  releaseLookers(pop);
  RewardedVideoPopup::_delete();
}

}  // namespace mellowcap
