/*
 * Holds a Cairo image that is painted at once or on first use. draw paints straight away, whereas
 * drawWhenNeeded stores the painter until surface() or paintOver needs the pixels. Each paintOver
 * takes a new serial, by which holders of copies can tell that theirs are stale.
 */
#include "platform/display/BitmapData.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>

#include "platform/display/PngEncoder.h"

namespace platform {

namespace {
uint64_t nextSerial() {
  static std::atomic<uint64_t> serial{0};
  // Incremented before it is returned, so the first serial is 1 and 0 is not handed out at the
  // start.
  return ++serial;
}
}  // namespace

BitmapData::BitmapData(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)),
      serial_(nextSerial()) {}

BitmapData::~BitmapData() { cairo_surface_destroy(surface_); }

std::shared_ptr<BitmapData> BitmapData::draw(int width, int height, const std::function<void(cairo_t*)>& painter) {
  auto data = std::make_shared<BitmapData>(width, height);
  data->paintOver(painter);
  return data;
}

std::shared_ptr<BitmapData> BitmapData::drawWhenNeeded(int width, int height, std::function<void(cairo_t*)> painter) {
  auto data = std::make_shared<BitmapData>(width, height);
  data->pending_ = std::move(painter);
  return data;
}

void BitmapData::paintPending() const {
  // Taken out before it runs, so a painter that asks for this picture's surface() does not start
  // itself again.
  const std::function<void(cairo_t*)> painter = std::move(pending_);
  pending_ = nullptr;
  cairo_t* cr = cairo_create(surface_);
  painter(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface_);
}

void BitmapData::paintOver(const std::function<void(cairo_t*)>& painter) {
  // The delayed painter goes first; run later, it would cover the new drawing.
  if (pending_) paintPending();
  cairo_t* cr = cairo_create(surface_);
  if (painter) painter(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface_);
  serial_ = nextSerial();
}

uint32_t BitmapData::getPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  cairo_surface_t* pixels = surface();
  cairo_surface_flush(pixels);
  // A size the device cannot hold leaves Cairo's error surface, which has no pixels.
  const unsigned char* data = cairo_image_surface_get_data(pixels);
  if (!data) return 0;
  const unsigned char* row = data + y * cairo_image_surface_get_stride(pixels);
  const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
  const uint32_t a = p >> 24;
  if (a == 0) return 0;
  // Undoes premultiplication with rounding: alpha 128 and stored 64 give (64 * 255 + 64) / 128 =
  // 128. Alpha 0 has returned already, so there is no division by zero.
  auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
}

bool BitmapData::writePng(const std::string& path) const { return PngEncoder::write(*this, path); }

}  // namespace platform
