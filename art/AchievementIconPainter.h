#pragma once

typedef struct _cairo cairo_t;

namespace mellowcap {

// The 36 achievement icons: a medal whose picture tells what the achievement counts (play time,
// the snail, merges, orders, water drops, the sprayer, spawns, fevers, taps, combos, time away,
// the full board, friends, unlocks, videos) and whose rim and stars tell its step: bronze, silver
// or gold. Numbers outside 1..36 draw nothing.
class AchievementIconPainter {
 public:
  static constexpr int ICON_COUNT = 36;
  // Every icon fills this square, the size of the achievement share picture.
  static constexpr int ICON_SIZE = 48;

  enum class Kind {
    PlayTime, SnailFed, SnailTakenBack, Merges, Orders, WaterDrops, SprayerUses, Spawns, Fevers,
    CharacterTaps, ComboSteps, LongestCombo, TimeAway, FullBoard, AllFriends, UnlockHalf,
    RewardedVideos, UnlockAll,
  };
  enum class Medal { Bronze = 1, Silver, Gold };

  static Kind kindOf(int achievement);
  static Medal medalOf(int achievement);

  static void paint(cairo_t* cr, int achievement);
};

}  // namespace mellowcap
