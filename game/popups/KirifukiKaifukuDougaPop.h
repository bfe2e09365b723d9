#pragma once
#include <array>
#include <memory>

#include "game/popups/RewardedVideoPopup.h"

namespace mellowcap {

class MainScene;

// The offer over the sprayer refill screen to refill the sprayer at once: by a sprayer ticket
// while the player holds one, else by a video. Its look (caption, button, the ticket box and
// the icons the two onlookers hold) is fixed by the tickets held when it opens; what its button
// does follows the tickets held at the press. Closed by its button, by the refill and by the
// refill completing on its own. On the standard popup timeline: rests at 2, opens from 3 to 16,
// closes from 17 and ends at 28.
class KirifukiKaifukuDougaPop : public RewardedVideoPopup {
 public:
  static constexpr const char* kSymbol = "KirifukiKaifukuDougaPop";
  static constexpr const char* PLACEMENT = "RefillWater";
  // The icons' heights on the characters, by the look: at rest and one unit lower.
  static constexpr double TICKET_Y = -21;
  static constexpr double WATER_Y = -31;
  static constexpr double ICON_X = 1;

  // The tickets held at the open.
  int kirifukiTicketKioku = 0;
  // The icon on each onlooker (slot 0 empty): tickets in the ticket look, water otherwise.
  std::array<std::shared_ptr<platform::Clip>, 3> icon{};

  void _start(MainScene* mainScene);
  void _loop();
  void _delete();

 protected:
  bool rewardTaken() const override;
  void grantReward() override;

 private:
  void bobIcons();
};

}  // namespace mellowcap
