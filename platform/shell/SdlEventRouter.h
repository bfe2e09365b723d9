#pragma once
#include <SDL.h>

#include "platform/shell/Runtime.h"
#include "platform/shell/SdlViewport.h"

namespace platform {

// Turns the window's SDL events into the runtime's input and application events:
//  - the left mouse button is the one touch point: press, moves while held, release, mapped
//    through the viewport to stage units; other buttons are ignored;
//  - the pointer leaving the window is the stage's pointer leave;
//  - typed text, Backspace and a paste (Ctrl+V) go to the stage's focused text field;
//  - losing focus or being minimised is one deactivate, coming back (focused and not minimised)
//    one activate;
//  - closing the window or a quit request from the system marks the window as closing (the
//    shell raises exiting and quits).
class SdlEventRouter {
 public:
  explicit SdlEventRouter(Runtime& runtime) : rt_(runtime) {}

  // The viewport the next pointer events map through; `pixelsPerPoint` converts SDL's window
  // coordinates to client pixels (above 1 on high-density screens).
  void setViewport(const SdlViewport& viewport, double pixelsPerPoint = 1.0) {
    viewport_ = viewport;
    pixelsPerPoint_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1.0;
  }

  void handle(const SDL_Event& event);

  bool closing() const { return closing_; }
  bool active() const { return focused_ && !minimized_; }
  bool minimized() const { return minimized_; }
  bool pointerDown() const { return down_; }
  // The window needs its last frame shown again (exposed or resized); reading clears it.
  bool takeRedraw() {
    const bool r = redraw_;
    redraw_ = false;
    return r;
  }

 private:
  void window(const SDL_WindowEvent& e);
  void updateActive();
  Point stagePoint(int x, int y) const;

  Runtime& rt_;
  SdlViewport viewport_;
  double pixelsPerPoint_ = 1.0;
  bool down_ = false;
  Point last_;
  // The program starts in front; a window that never gets a focus event stays active.
  bool focused_ = true;
  bool minimized_ = false;
  bool wasActive_ = true;
  bool closing_ = false;
  bool redraw_ = false;
};

}  // namespace platform
