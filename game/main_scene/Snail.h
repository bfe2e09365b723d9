#pragma once
#include "game/main_scene/MainSceneRoom.h"

namespace mellowcap {

// The snail: it eats a dropped piece, chews, gives the last mouthful back on request, and its
// bubble.
class Snail : public MainSceneRoom {
 public:
  using MainSceneRoom::MainSceneRoom;

  void gomiPhase();
  void gomiStay();
  // Stands the mouthful (`kinokoGomi1`) in the snail's mouth: x is the mouthful's place as the
  // game states it (MOUTHFUL_REST_X at rest, MOUTHFUL_EAT_X leaning in to eat), measured from
  // the mouth in the snail's own space and converted to the mouthful's parent.
  void placeMouthful(double x, double rotation);
  void feedGomi();
  void gomiFukidashiUpdate(bool shown);
  void gomiFukidashiUpdateMergeFuka();
  void startKinokoGomiFlight(double endX, double endY);
  void stepKinokoGomiFlight();
  bool snailRefuses(int rank) const;
  bool snailShowsTicket() const;

  static constexpr double MOUTHFUL_REST_X = 86;
  static constexpr double MOUTHFUL_EAT_X = 80;
  static constexpr double MOUTHFUL_EAT_ROTATION = -10;
  // Where the mouthful at rest stands in the snail's own space: held at the snail's mouth,
  // below its eyes (the snail faces left).
  static constexpr double MOUTH_X = -70;
  static constexpr double MOUTH_Y = 22;

  // Saved: mushrooms fed since the last ticket; a ticket is ready at TICKET_GOMI_MAX, and the
  // count goes on past it while the stuck-board hint hides the ready ticket.
  int ticketGomiNum = 0;
  int gomiEvent = 0;                                   // the snail chewing
  int gomiCancelEvent = 0;                             // give-back: 1 start, 2 flying, 3 landed
  int gomiCancelPlaceX = 0, gomiCancelPlaceY = 0;
  int gomiFukidashiKeikaFrame = 0;
  Flight kinokoGomiFlight;
};

}  // namespace mellowcap
