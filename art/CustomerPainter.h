#pragma once

typedef struct _cairo cairo_t;

namespace mellowcap {

// The five forest customers who bring orders: 1 the squirrel, 2 the frog, 3 the hedgehog, 4 the
// rabbit and 5 the owl, each with its own silhouette and colours. A portrait for the order screens, and
// the full figure in a walk or a stay pose for the customer clips. Customer numbers outside
// 1..5 draw nothing.
class CustomerPainter {
 public:
  static constexpr int CUSTOMER_COUNT = 5;
  // Every portrait is this square.
  static constexpr int PORTRAIT_SIZE = 120;
  // Every figure fits this box above its feet: BODY_HALF_WIDTH each side, BODY_HEIGHT up.
  static constexpr double BODY_HALF_WIDTH = 60;
  static constexpr double BODY_HEIGHT = 124;

  enum class Pose { Stay, Walk };

  // The head and shoulders, filling the PORTRAIT_SIZE square at the origin.
  static void paintPortrait(cairo_t* cr, int customer);
  // The whole figure with its feet at the origin (y grows downwards). `phase` runs 0..1 over one
  // loop of the pose and wraps: the walk makes two steps a loop heading right, the stay breathes,
  // sways its tail or wings and blinks once near the loop's end.
  static void paintBody(cairo_t* cr, int customer, Pose pose, double phase);
};

}  // namespace mellowcap
