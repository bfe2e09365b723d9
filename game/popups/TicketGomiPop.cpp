/*
 * Fills in the ticket count at the start and adds a sound to the common notice.
 */
#include "game/popups/TicketGomiPop.h"

#include <string>

#include "app/GameServices.h"
#include "app/SoundMaster.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"

namespace mellowcap {

TicketGomiPop::TicketGomiPop() {
  name = "ticketGomiPop";  // as scripts and the tree dump find it
}

void TicketGomiPop::_start(MainScene* mainScene) {
  OkNoticePop::_start(mainScene);
  // Read once at the start, so a later change of the count is not shown.
  if (mainScene) setText(pop, "kirifukiTicketText", std::to_string(mainScene->sprayer().kirifukiTicket));
  Tutility::toEnabled(child(pop, "okButton"), true);
}

void TicketGomiPop::_loop() {
  // Tested on exact equality before the base loop runs, so the other frames of the run stay
  // silent.
  if (stat == 1 && currentFrame() == CHIME_FRAME && services_) services_->sound().playSE("se_kirifukiTicket");
  OkNoticePop::_loop();
}

}  // namespace mellowcap
