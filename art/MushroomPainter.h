#pragma once
#include <cstdint>

typedef struct _cairo cairo_t;

namespace mellowcap {

// The one painter of the mushroom family. Rank r (1 to 200) belongs to tier (r - 1) / 20, which
// fixes the cap's shape; within a tier the cap's hue walks round the colour wheel, its pattern
// cycles (spots, rings, stripes, freckles) and the cap grows a little grander. Every mushroom has
// a cream stem with a face: dot eyes and a small smile, blush from tier 3, sparkle eyes from
// tier 7. Ranks outside 1..200 are drawn as the nearest rank.
class MushroomPainter {
 public:
  static constexpr int RANK_MAX = 200;
  static constexpr int TIER_SIZE = 20;
  static constexpr int TIER_COUNT = RANK_MAX / TIER_SIZE;
  // Every mushroom picture is this square, whatever the rank.
  static constexpr int PICTURE_SIZE = 120;
  // Where the feet stand in the picture: centred, near the bottom, clear of the soft shadow.
  static constexpr double FOOT_X = PICTURE_SIZE / 2.0;
  static constexpr double FOOT_Y = 108;
  // The characters' breathe.
  static constexpr int BREATHE_FRAMES = 24;
  static constexpr double BREATHE_SQUASH = 0.97;
  static constexpr double BREATHE_STRETCH = 1.03;

  enum class CapShape { Button, Bell, Parasol, Cone, Frilly, Starry, Crystal, Cloud, Ember, Crown };
  enum class Pattern { Spots, Rings, Stripes, Freckles };

  // What a rank looks like.
  struct Look {
    int rank;
    int tier;       // 0..9
    int step;       // 0..19 within the tier
    CapShape shape;
    Pattern pattern;
    double hue;     // degrees
    double grandeur;  // 0 at the tier's first rank, 1 at its last
    uint32_t cap;
    uint32_t capLight;
    uint32_t capDark;
    uint32_t outline;
    uint32_t accent;
    bool blush;
    bool sparkleEyes;
  };
  static Look lookOf(int rank);

  // The picture of a rank, filling the PICTURE_SIZE square at the origin: soft ground shadow and
  // the mushroom standing on it.
  static void paint(cairo_t* cr, int rank);
  // The mushroom alone with its feet at the origin (y grows downwards, the mushroom stands above
  // the origin), stretched vertically about the feet by `stretch` (1: at rest) while keeping
  // its volume, so that character clips can breathe.
  static void paintBody(cairo_t* cr, int rank, double stretch = 1.0);
  // The ground shadow under the feet at the origin; it stays still while the body breathes.
  static void paintShadow(cairo_t* cr, int rank);
  // The breathe's stretch at frame 1..BREATHE_FRAMES of its loop: squash at frame 1, stretch at
  // the loop's middle, and back.
  static double breatheStretch(int frame);
};

}  // namespace mellowcap
