#pragma once

namespace mellowcap {

// How the stage lies on the device's screen, as the lifecycle service measured it at start-up:
// the application's drawing area in device pixels, the visible area before the desktop's fixed
// size and the height cap, device pixels per stage unit, and the visible width in stage units.
struct ScreenGeometry {
  double drawingWidth = 0;   // STAGE_WIDTH
  double drawingHeight = 0;  // STAGE_HEIGHT
  double originalDisplayWidth = 640;
  double originalDisplayHeight = 1120;
  double screenScale = 1;
  double displayWidth = 640;
};

}  // namespace mellowcap
