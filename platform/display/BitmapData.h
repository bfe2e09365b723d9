#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// Pixels: a Cairo ARGB32 image surface (premultiplied). Shared and, once made, not changed by
// the display objects that show it.
class BitmapData {
 public:
  BitmapData(int width, int height);
  ~BitmapData();
  BitmapData(const BitmapData&) = delete;
  BitmapData& operator=(const BitmapData&) = delete;

  // Draws by code into a new transparent picture of the given size.
  static std::shared_ptr<BitmapData> draw(int width, int height, const std::function<void(cairo_t*)>& painter);
  // The same picture, its painter run only when its pixels are first needed (drawn, read, written
  // out or painted over): a picture that is never shown is never painted. Main thread only.
  static std::shared_ptr<BitmapData> drawWhenNeeded(int width, int height, std::function<void(cairo_t*)> painter);

  // Draws by code over the present pixels.
  void paintOver(const std::function<void(cairo_t*)>& painter);

  // Names these pixels: different for every picture and again after each paintOver, so a copy
  // kept of them knows when it is stale.
  uint64_t serial() const { return serial_; }

  int width() const { return width_; }
  int height() const { return height_; }
  // The pixels (painted first when the picture was made to be drawn when needed).
  cairo_surface_t* surface() const {
    if (pending_) paintPending();
    return surface_;
  }

  // 0xAARRGGBB, not premultiplied. Outside the picture: 0.
  uint32_t getPixel32(int x, int y) const;
  bool writePng(const std::string& path) const;

 private:
  void paintPending() const;

  int width_;
  int height_;
  cairo_surface_t* surface_;
  uint64_t serial_;
  mutable std::function<void(cairo_t*)> pending_;
};

}  // namespace platform
