/*
 * Feeds one SDL event at a time into the runtime: the held left button becomes a single touch, key
 * and text events become edits on the stage, and window events become flags plus activate or
 * deactivate events. Pointer positions go through the viewport and pixel ratio given last to
 * setViewport, so those must be current before handle is called. The touch state in down_ and
 * last_ carries over between calls, while the closing and redraw flags wait for the owner to read
 * them.
 */
#include "platform/shell/SdlEventRouter.h"

#include "platform/io/Clipboard.h"
#include "platform/native/NativeViewLayer.h"

namespace platform {

namespace {
// The device's own views take the pointer before the stage.
void down(Runtime& rt, Point p) {
  if (!NativeViewLayer::current().pointerDown(p.x, p.y, rt.viewRect())) rt.stage().pointerDown(p.x, p.y);
}
void moveTo(Runtime& rt, Point p) {
  if (!NativeViewLayer::current().pointerMove(p.x, p.y, rt.viewRect())) rt.stage().pointerMove(p.x, p.y);
}
void up(Runtime& rt, Point p) {
  if (!NativeViewLayer::current().pointerUp(p.x, p.y, rt.viewRect())) rt.stage().pointerUp(p.x, p.y);
}
}  // namespace

// SDL gives window coordinates but the viewport works in client pixels, so the ratio is applied
// first: at 2.0, a click at (100, 50) is looked up as pixel (200, 100).
Point SdlEventRouter::stagePoint(int x, int y) const {
  return viewport_.toStage(x * pixelsPerPoint_, y * pixelsPerPoint_);
}

void SdlEventRouter::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: {
      if (event.button.button != SDL_BUTTON_LEFT) return;
      if (down_) {
        // The release of the last press never came (it happened elsewhere): end that touch first.
        up(rt_, last_);
      }
      down_ = true;
      last_ = stagePoint(event.button.x, event.button.y);
      down(rt_, last_);
      return;
    }
    case SDL_MOUSEMOTION: {
      if (!down_) return;  // a finger that is not touching has no position
      last_ = stagePoint(event.motion.x, event.motion.y);
      // Motion events carry the buttons held at that moment. The release is delivered at this new
      // position, and a button-up that still arrives later is dropped because down_ is already
      // false.
      if ((event.motion.state & SDL_BUTTON_LMASK) == 0) {
        // The button went up where the window could not see it.
        down_ = false;
        up(rt_, last_);
        return;
      }
      moveTo(rt_, last_);
      return;
    }
    case SDL_MOUSEBUTTONUP: {
      // A release with no press on record is dropped, so each up passed on has had its down.
      if (event.button.button != SDL_BUTTON_LEFT || !down_) return;
      down_ = false;
      last_ = stagePoint(event.button.x, event.button.y);
      up(rt_, last_);
      return;
    }
    case SDL_TEXTINPUT:
      rt_.stage().typeText(event.text.text);
      return;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      if (key == SDLK_BACKSPACE) {
        rt_.stage().typeBackspace();
      } else if (key == SDLK_v && (event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0) {
        if (auto text = Clipboard::current().text()) rt_.stage().typeText(*text);
      }
      return;
    }
    case SDL_WINDOWEVENT:
      window(event.window);
      return;
    case SDL_QUIT:
      closing_ = true;
      return;
    default:
      return;
  }
}

void SdlEventRouter::window(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_LEAVE:
      rt_.stage().pointerLeave();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimized_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      minimized_ = false;
      redraw_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      redraw_ = true;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      closing_ = true;
      break;
    default:
      break;
  }
  updateActive();
}

// Raises an event only when active() differs from the state last told. If focus loss and
// minimising both arrive, the first raises Deactivate and the second changes nothing; Activate
// then waits until both are undone.
void SdlEventRouter::updateActive() {
  const bool now = active();
  if (now == wasActive_) return;
  wasActive_ = now;
  rt_.appEvents().raise(now ? AppEvents::Type::Activate : AppEvents::Type::Deactivate);
}

}  // namespace platform
