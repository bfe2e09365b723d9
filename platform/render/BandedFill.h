#pragma once
#include <functional>

#include "platform/display/Geometry.h"

typedef struct _cairo cairo_t;

namespace platform {

// Fills over a large part of the frame (a full-screen gradient costs a good part of a frame)
// painted in bands of device rows side by side, one thread a band. Each band is its own surface
// over the target's rows with the target's matrix and clip, so the pixels are those of one
// fill.
class BandedFill {
 public:
  // Runs `paint` once a band when what it fills through `cr` (within `bounds`, user space)
  // covers enough pixels and the target allows it: an image surface, an unrotated matrix, a
  // clip of one whole-pixel rectangle. False when it did not, and nothing was painted.
  static bool paint(cairo_t* cr, const Rect& bounds, const std::function<void(cairo_t*)>& paint);

  // On by default; off paints every fill in one piece (the tests compare both).
  static void setEnabled(bool on);
};

}  // namespace platform
