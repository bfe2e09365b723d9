/*
 * Binds a panel and the ticket inside it; the release drops the ticket's pointer before emptying
 * the panel.
 */
#include "game/clips/SpoTicket.h"

namespace mellowcap {

SpoTicket::SpoTicket() {
  restAtTwo();
  stopAt(51);
}

void SpoTicket::bindChildren() {
  mc = getChild<platform::Clip>("mc");
  ticket = mc ? mc->getChildByName("ticket") : nullptr;
}

void SpoTicket::_delete() {
  releaseServices();
  ticket = nullptr;
  emptyChild(mc);
  removeChildren();
}

}  // namespace mellowcap
