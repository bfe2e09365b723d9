#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/display/Geometry.h"
#include "platform/shell/SdlLibrary.h"
#include "platform/shell/SdlViewport.h"

namespace platform {

class BitmapData;

// The desktop window: a resizable portrait window with an SDL renderer and one streaming
// texture holding the last frame, shown letterboxed with black bars.
class SdlWindow {
 public:
  // Opens a window for `view` at its default size, centred on the first display. Null, with the
  // reason in `error`, when no window can be made. SDL video must be initialised.
  static std::unique_ptr<SdlWindow> open(const std::string& title, Rect view, std::string& error);

  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // The client area in pixels.
  void clientSize(int& width, int& height) const;
  // Client pixels per window coordinate of SDL's mouse events.
  double pixelsPerPoint() const;
  uint32_t id() const { return sdl().GetWindowID(window_); }

  // Uploads `frame` (the picture of the view at the viewport's size) and shows it.
  void present(const BitmapData& frame, const SdlViewport& viewport);
  // Shows the last frame again (after an exposure or a resize, while no frames run).
  void presentAgain(const SdlViewport& viewport);

  // The SDL renderer the window draws with ("opengl", "software", ...).
  std::string rendererName() const;

 private:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
  bool upload(const BitmapData& frame);
  void show(const SdlViewport& viewport);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int textureW_ = 0;
  int textureH_ = 0;
};

}  // namespace platform
