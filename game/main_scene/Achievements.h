#pragma once
#include <array>
#include <vector>

#include "game/main_scene/MainSceneRoom.h"

namespace mellowcap {

// The achievements: which are reached and seen, the counters play raises toward them, and the
// one check that marks a newly reached achievement (its sound, the goals button's badge and the
// toast).
class Achievements : public MainSceneRoom {
 public:
  using MainSceneRoom::MainSceneRoom;

  // The one achievement check: marks a newly reached achievement, plays its sound, shows the
  // goals badge and the toast, and refreshes an open achievements popup.
  void jissekiUpdate(int jissekiNo, int value);
  // Every achievement 1..36 tested against its counter, in order.
  void jissekiUpdateAll();
  // Whether some achievement is reached and not yet seen.
  bool hasUnseenJisseki() const;
  // The counter an achievement compares (0 for the unused slots).
  int jissekiValue(int jissekiNo) const;
  // Raises a counter by one (held at JISSEKI_PARAM_MAX) and checks the achievements it counts
  // toward.
  template <class Numbers>
  void raise(int& counter, const Numbers& jissekiNos) {
    counter = countUp(counter);
    for (int n : jissekiNos) jissekiUpdate(n, counter);
  }
  void raise(int& counter, int jissekiNo) { raise(counter, std::array<int, 1>{jissekiNo}); }
  // The last step of every video reward: one more watched video, and its achievements.
  void countVideoReward();

  // Saved (new-game values).
  std::vector<int> jissekiFlg = std::vector<int>(JISSEKI_MAX + 1, 0);  // 0 open, 1 reached, 2 seen
  // The counters, each held at JISSEKI_PARAM_MAX (playTime wraps to 0 instead).
  int playTime = 0;  // seconds the scene's loop has run
  int gomiUseJisseki = 0;
  int gomiCancelJisseki = 0;
  int kinokoMergeJisseki = 0;
  int orderTasseiJisseki = 0;
  int suitekiKaisyuuJisseki = 0;
  int kirifukiUseJisseki = 0;
  int kinokoHasseiJisseki = 3;  // the merge tutorial's three pieces
  int feverNumJisseki = 0;
  int kinokoCharaTapJisseki = 0;
  int comboNumJisseki = 0;
  int comboMaxJisseki = 0;
  int houchiJisseki = 0;
  int cellFullJisseki = 0;
  int orderCharaFriendPointJisseki = 0;
  int kinokoKaihouJisseki = 0;
  int dougaJisseki = 0;
  int kinokoKaihouJisseki2 = 0;
};

}  // namespace mellowcap
