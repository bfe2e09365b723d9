#pragma once
#include <array>
#include <memory>
#include <string>

#include "game/main_scene/Flight.h"
#include "game/popups/MainScenePopup.h"

namespace mellowcap {

class MainScene;

// The sprayer refill screen: a water meter that fills with the refill and the time still to
// wait. Droplets show up on its panel `waku`; each one the finger touches flies into the meter
// and takes two seconds off the wait. The refill-now button opens the refill offer (a ticket
// or a video). When nothing remains to wait the water rises out of the meter, flies onto the
// footer's sprayer button and fills it, and the screen closes itself; OK closes it early and
// the time gained stays.
//
// Its own timeline: rests at 2, opens from 3 and holds at 23 while the panel opens (the panel
// from its frame 2) and stands; plays its closing from 24 once the panel has closed (from the
// panel's frame 15) and holds at 40; the last frame, 41, is reached by a jump only.
//
// The owner hit-tests the press or move latched on the panel, acts on OK and the refill-now
// button, and counts the refill's seconds; the screen writes the scene's refill state itself.
class KirifukiKaifukuPop : public MainScenePopup {
 public:
  static constexpr const char* kSymbol = "KirifukiKaifukuPop";
  static constexpr int BUTTON_OK = 1;
  static constexpr int BUTTON_DOUGA = 2;
  static constexpr int SUITEKI_MAX = 33;
  static constexpr int SUITEKI_SHOWN_AT_OPEN = 15;
  static constexpr std::array<double, 5> SUITEKI_TARGET_X = {-40, -20, 0, 20, 40};
  static constexpr std::array<double, 5> SUITEKI_TARGET_Y = {7, 7, 7, 7, 7};
  static constexpr int OPENED_FRAME = 23;
  static constexpr int CLOSE_FRAME = 24;
  static constexpr int HOLD_FRAME = 40;
  static constexpr int LAST_FRAME = 41;
  static constexpr int WAKU_OPEN_FRAME = 2;
  static constexpr int WAKU_CLOSE_FRAME = 15;
  // The water clip leaves the panel at 26, sets off for the sprayer from 40, and flies from 50.
  static constexpr int WATER_LEAVE_FRAME = 26;
  static constexpr int WATER_AIM_FRAME = 40;
  static constexpr int WATER_FLY_FRAME = 50;
  static constexpr int SPLASH_LAST_FRAME = 26;
  // The water's sequence: 0 none, 1 to 5 its steps, 99 closed by OK.
  static constexpr int WATER_CLOSED_BY_OK = 99;

  KirifukiKaifukuPop();

  std::shared_ptr<platform::Clip> waku;
  // Slot 0 is left empty.
  std::array<std::shared_ptr<platform::Clip>, SUITEKI_MAX + 1> suiteki{};
  std::array<double, SUITEKI_MAX + 1> suitekiInitX{}, suitekiInitY{};
  // Per droplet: 0 resting, 1 caught, 2 flying, 3 arrived.
  std::array<int, SUITEKI_MAX + 1> suitekiEvent{};
  int suitekiFallEvent = 0;
  int waterEvent = 0;
  // The latches of the panel: 1 a press, 2 a move while pressed (at moveX, moveY on the
  // stage); 1 a release, 2 the pointer left the panel while pressed.
  int onButtonDownFlg = 0;
  int onButtonUpFlg = 0;
  double moveX = 0, moveY = 0;

  void _start(MainScene* mainScene);
  void _loop();
  // Shows the meter and the time left and, once nothing remains while no water is on its way
  // and the screen was not closed, sends the refill's one water.
  void kirifukiKaifukuTimeUpdate();
  // Hides the refill-now button (the refill has completed while the screen is open).
  void hideDougaButton();
  // The ticket count on the refill-now button.
  void showTicketCount(int tickets);
  void onOkButton() { onButtonFlg = BUTTON_OK; }
  void onDougaButton() { onButtonFlg = BUTTON_DOUGA; }
  void _delete();

 protected:
  void bindChildren() override;

 private:
  void showDroplets();
  void flyDroplets();
  void dropletLanded(int i);
  void fallingDrop();
  void waterSequence();
  void frameChecks();
  // Places the droplet clip back where it stood at the open, hidden and opaque.
  void putBack(platform::Clip& drop, double x, double y);
  void playSound(const std::string& name);

  std::array<Flight, SUITEKI_MAX + 1> suitekiFlight_{};
  Flight fallFlight_, waterFlight_;
  std::shared_ptr<platform::Clip> suitekiFall_, suitekiFallBase_;
  double fallInitX_ = 0, fallInitY_ = 0;
  int showFrame_ = 0;
};

}  // namespace mellowcap
