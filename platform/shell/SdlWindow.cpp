/*
 * Opens the window and shows frames in it through one streaming texture. present copies a frame's
 * pixels into the texture and then draws it; presentAgain draws what the texture already holds, so
 * it needs no frame. The texture is made on the first upload and made anew when the frame size
 * changes, while window and renderer last as long as the object. SDL calls go through the sdl()
 * table, which open loads before anything else.
 */
#include "platform/shell/SdlWindow.h"

#include <cairo.h>

#include <cstring>

#include "platform/display/BitmapData.h"
#include "platform/io/Log.h"
#include "platform/shell/SdlLibrary.h"

namespace platform {

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, Rect view, std::string& error) {
  if (!SdlLibrary::load(&error)) return nullptr;
  SDL_Rect usable{0, 0, 1280, 800};
  if (sdl().GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
    logWarning("window", std::string("display size unknown (") + sdl().GetError() + "), assuming 1280 x 800");
    // A failed or unusable answer may have overwritten the rectangle, so the fallback is set
    // again.
    usable = SDL_Rect{0, 0, 1280, 800};
  }
  int w = 0, h = 0;
  SdlViewport::defaultWindowSize(view, usable.w, usable.h, w, h);
  // Made hidden and shown once it can draw: a renderer may make the window again, which would
  // hide and show it, and the game would see a trip to the background before it starts.
  SDL_Window* window = sdl().CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window) {
    error = std::string("could not open a window: ") + sdl().GetError();
    return nullptr;
  }
  sdl().SetWindowMinimumSize(window, 160, 280);
  // Any renderer will do, the software one included: frames are drawn by Cairo and only copied.
  sdl().SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Renderer* renderer = sdl().CreateRenderer(window, -1, 0);
  if (!renderer) {
    error = std::string("could not draw into the window: ") + sdl().GetError();
    sdl().DestroyWindow(window);
    return nullptr;
  }
  sdl().ShowWindow(window);
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer));
}

// Taken down in the reverse order of creation: the texture belongs to the renderer, and the
// renderer draws into the window.
SdlWindow::~SdlWindow() {
  if (texture_) sdl().DestroyTexture(texture_);
  sdl().DestroyRenderer(renderer_);
  sdl().DestroyWindow(window_);
}

void SdlWindow::clientSize(int& width, int& height) const {
  width = 0;
  height = 0;
  // The fallback size is in window coordinates, not pixels; pixelsPerPoint then divides equal
  // numbers and gives 1.0.
  if (sdl().GetRendererOutputSize(renderer_, &width, &height) != 0) sdl().GetWindowSize(window_, &width, &height);
}

// The ratio is taken from the widths alone: 800 pixels across 400 window units give 2.0. A zero
// width on either side gives 1.0, so callers never get a ratio of zero.
double SdlWindow::pixelsPerPoint() const {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  clientSize(pw, ph);
  sdl().GetWindowSize(window_, &ww, &wh);
  return (ww > 0 && pw > 0) ? static_cast<double>(pw) / ww : 1.0;
}

bool SdlWindow::upload(const BitmapData& frame) {
  const int w = frame.width(), h = frame.height();
  if (w <= 0 || h <= 0) return false;
  if (!texture_ || w != textureW_ || h != textureH_) {
    if (texture_) sdl().DestroyTexture(texture_);
    // Cairo's ARGB32 is the same 32-bit word as SDL's ARGB8888; frames are opaque, so the
    // premultiplied colours are the colours.
    texture_ = sdl().CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) {
      logError("window", std::string("could not make the frame texture: ") + sdl().GetError());
      // With no texture and zero sizes, the next upload tries to create one again.
      textureW_ = textureH_ = 0;
      return false;
    }
    sdl().SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    textureW_ = w;
    textureH_ = h;
  }
  cairo_surface_t* surface = frame.surface();
  // Cairo may still hold back drawing for this surface; the flush completes it before the bytes
  // are read directly.
  cairo_surface_flush(surface);
  const unsigned char* src = cairo_image_surface_get_data(surface);
  const int srcPitch = cairo_image_surface_get_stride(surface);
  if (!src) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (sdl().LockTexture(texture_, nullptr, &pixels, &pitch) != 0) {
    logError("window", std::string("could not fill the frame texture: ") + sdl().GetError());
    return false;
  }
  auto* dst = static_cast<unsigned char*>(pixels);
  const size_t row = static_cast<size_t>(w) * 4;
  // Copied row by row because each side has its own pitch: a row of 100 pixels is 400 bytes of
  // picture, but either buffer may pad it further. One copy of the whole block would slant the
  // image when the pitches differ.
  for (int y = 0; y < h; ++y) std::memcpy(dst + static_cast<size_t>(y) * pitch, src + static_cast<size_t>(y) * srcPitch, row);
  sdl().UnlockTexture(texture_);
  return true;
}

void SdlWindow::show(const SdlViewport& viewport) {
  // Clearing paints the bars, as the copy below covers just the picture's rectangle. It is needed
  // on each show, since SDL does not promise that the back buffer survives a present.
  sdl().SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  sdl().RenderClear(renderer_);
  // Before a first successful upload there is no texture, and the window is shown plain black.
  if (texture_ && !viewport.empty()) {
    const SDL_Rect dst{viewport.x(), viewport.y(), viewport.width(), viewport.height()};
    sdl().RenderCopy(renderer_, texture_, nullptr, &dst);
  }
  sdl().RenderPresent(renderer_);
}

void SdlWindow::present(const BitmapData& frame, const SdlViewport& viewport) {
  upload(frame);
  show(viewport);
}

void SdlWindow::presentAgain(const SdlViewport& viewport) { show(viewport); }

std::string SdlWindow::rendererName() const {
  SDL_RendererInfo info;
  return sdl().GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
}

}  // namespace platform
