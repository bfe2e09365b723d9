#pragma once
#include <memory>

#include "game/main_scene/Flight.h"
#include "game/main_scene/MainSceneRoom.h"

namespace mellowcap {

class Spo;
class SpoTicket;
class SpoTicketMC;

// The dropper beside the board (open from best rank 8): a queue of three free items taken one
// at a time from its button. A mushroom item is carried and let fall on a free tile, where the
// drop grows into a mushroom; a sprayer ticket is given at once and flies to the sprayer. The
// first use of a full queue starts a wait of SPO_INTERVAL_MAX seconds of game time; a queue used
// up before the wait is over leaves the dropper cooling down until it ends, one used up after
// it refills at once.
class Dropper : public MainSceneRoom {
 public:
  using MainSceneRoom::MainSceneRoom;

  // Draws a new full queue.
  void setSpo();
  // Moves the queue on after its first item has been used, and starts the wait or the
  // cool-down.
  void nextSpo();
  // Redraws the button and its queue once a use has finished on screen.
  void nextSpoMCUpdate();
  // The rank a mushroom item of `kind` gives: around the highest unlocked rank, held within 1
  // and the best rank reached.
  int spoKinokoRank(int kind) const;

  // The scene's construction: the carried item, the saved queue made whole and the button.
  void restoreDropper();
  // The wait goes down by `seconds`: one each played second, the time away on a catch-up. At
  // the end of a cool-down the dropper is ready again with its next queue.
  void spoSecond(int seconds);
  // Whether the dropper holds back a pick-up: an item carried or a drop on its way.
  bool holdsPickUp() const { return spoCatchFlg != 0 || spoMC != nullptr; }

  // The dropper button's press: the first item, a ticket at once, a mushroom to carry.
  void onSpoButtonCode();
  // The carried item follows the finger and marks the free tile it would fall on.
  void spoDragPhase();
  // The carried item let go: onto a free tile it falls as a drop, elsewhere it goes back.
  void spoReleasePhase();
  // The drop, the ticket and the ticket's flight, once a frame.
  void spoPhase();

  // The owned clips released with the scene.
  void releaseClips();

  // Saved: the queue's three places (kinds 1 to 4, SPO_KARA an empty place, 0 only before the
  // first construction fills it), the seconds of wait left (may go below 0 while nothing waits
  // on it) and 1 while the used-up dropper cools down.
  int spo1No = 0, spo2No = 0, spo3No = 0;
  int spoInterval = 0;
  int spoFuka = 0;

  int spoCatchFlg = 0;              // 1 while an item is carried
  int spoPlaceX = 0, spoPlaceY = 0;  // the tile the drop falls on
  std::shared_ptr<Spo0> spo0Temp;    // the carried item, made at construction
  std::shared_ptr<Spo> spoMC;        // the drop while it falls
  std::shared_ptr<SpoTicket> spoTicket;
  std::shared_ptr<SpoTicketMC> spoTicketMC;
  Flight spoTicketFlight;

 private:
  // Places the carried item above the finger.
  void placeSpo0Temp();
  // The free tile under the carried item's box, if any.
  bool spoTarget(int& x, int& y) const;
  void hideCellMark2();
  // The button's ready look: frame 1, the first item shown, the queue and wait texts hidden,
  // taking taps.
  void readyLook();
  // The cooling look: frame 2, the next queue under its cover with the wait left, deaf.
  void coolingLook();
  void showQueueFrames();
};

}  // namespace mellowcap
