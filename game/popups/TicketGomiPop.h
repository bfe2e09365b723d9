#pragma once

#include "game/popups/OkNoticePop.h"

namespace mellowcap {

class MainScene;

// The notice that the snail has given a sprayer ticket for the mushrooms fed to it, with the
// player's ticket count in `pop.kirifukiTicketText`; closed with OK. The ticket chimes at frame
// 12 of the opening.
class TicketGomiPop : public OkNoticePop {
 public:
  static constexpr const char* kSymbol = "TicketGomiPop";
  static constexpr int CHIME_FRAME = 12;

  TicketGomiPop();

  // Opens over the scene with the scene's ticket count.
  void _start(MainScene* mainScene);
  void _loop();
};

}  // namespace mellowcap
