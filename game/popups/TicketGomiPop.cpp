#include "game/popups/TicketGomiPop.h"

#include <string>

#include "app/GameServices.h"
#include "app/SoundMaster.h"
#include "app/Tutility.h"
#include "game/clips/ChildDisplay.h"
#include "game/main_scene/MainScene.h"

namespace mellowcap {

TicketGomiPop::TicketGomiPop() : MainScenePopup(LAST_FRAME) {
  name = "ticketGomiPop";  // as scripts and the tree dump find it
  restAtTwo();
  stopAt(SHOWN_FRAME);
  stopAt(LAST_FRAME);
}

void TicketGomiPop::bindChildren() {
  pop = getChild<platform::Clip>("pop");
  registerTap(pop ? pop->getChildByName("okButton") : nullptr, [this] { onOKButton(); });
}

void TicketGomiPop::_start(MainScene* mainScene) {
  openPopup(mainScene);
  onButtonFlg = 0;
  if (mainScene) setText(pop, "kirifukiTicketText", std::to_string(mainScene->sprayer().kirifukiTicket));
  Tutility::toEnabled(pop, true);
  Tutility::toEnabled(child(pop, "okButton"), true);
}

void TicketGomiPop::_loop() {
  if (stat != 1) return;
  if (currentFrame() == CHIME_FRAME && services_) services_->sound().playSE("se_kirifukiTicket");
  endAtLastFrame();
}

void TicketGomiPop::_delete() {
  stopAndForgetTaps();
  if (pop) pop->removeChildren();
  pop = nullptr;
  MainScenePopup::_delete();
}

}  // namespace mellowcap
