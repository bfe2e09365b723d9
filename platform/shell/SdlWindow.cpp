#include "platform/shell/SdlWindow.h"

#include <cairo.h>

#include <cstring>

#include "platform/display/BitmapData.h"
#include "platform/io/Log.h"

namespace platform {

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, Rect view, std::string& error) {
  SDL_Rect usable{0, 0, 1280, 800};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
    logWarning("window", std::string("display size unknown (") + SDL_GetError() + "), assuming 1280 x 800");
    usable = SDL_Rect{0, 0, 1280, 800};
  }
  int w = 0, h = 0;
  SdlViewport::defaultWindowSize(view, usable.w, usable.h, w, h);
  // Made hidden and shown once it can draw: a renderer may make the window again, which would
  // hide and show it, and the game would see a trip to the background before it starts.
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window) {
    error = std::string("could not open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 160, 280);
  // Any renderer will do, the software one included: frames are drawn by Cairo and only copied.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) {
    error = std::string("could not draw into the window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    return nullptr;
  }
  SDL_ShowWindow(window);
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer));
}

SdlWindow::~SdlWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void SdlWindow::clientSize(int& width, int& height) const {
  width = 0;
  height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) SDL_GetWindowSize(window_, &width, &height);
}

double SdlWindow::pixelsPerPoint() const {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  clientSize(pw, ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  return (ww > 0 && pw > 0) ? static_cast<double>(pw) / ww : 1.0;
}

bool SdlWindow::upload(const BitmapData& frame) {
  const int w = frame.width(), h = frame.height();
  if (w <= 0 || h <= 0) return false;
  if (!texture_ || w != textureW_ || h != textureH_) {
    if (texture_) SDL_DestroyTexture(texture_);
    // Cairo's ARGB32 is the same 32-bit word as SDL's ARGB8888; frames are opaque, so the
    // premultiplied colours are the colours.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) {
      logError("window", std::string("could not make the frame texture: ") + SDL_GetError());
      textureW_ = textureH_ = 0;
      return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    textureW_ = w;
    textureH_ = h;
  }
  cairo_surface_t* surface = frame.surface();
  cairo_surface_flush(surface);
  const unsigned char* src = cairo_image_surface_get_data(surface);
  const int srcPitch = cairo_image_surface_get_stride(surface);
  if (!src) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) {
    logError("window", std::string("could not fill the frame texture: ") + SDL_GetError());
    return false;
  }
  auto* dst = static_cast<unsigned char*>(pixels);
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y) std::memcpy(dst + static_cast<size_t>(y) * pitch, src + static_cast<size_t>(y) * srcPitch, row);
  SDL_UnlockTexture(texture_);
  return true;
}

void SdlWindow::show(const SdlViewport& viewport) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (texture_ && !viewport.empty()) {
    const SDL_Rect dst{viewport.x(), viewport.y(), viewport.width(), viewport.height()};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  }
  SDL_RenderPresent(renderer_);
}

void SdlWindow::present(const BitmapData& frame, const SdlViewport& viewport) {
  upload(frame);
  show(viewport);
}

void SdlWindow::presentAgain(const SdlViewport& viewport) { show(viewport); }

std::string SdlWindow::rendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
}

}  // namespace platform
