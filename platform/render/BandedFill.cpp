#include "platform/render/BandedFill.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace platform {

namespace {

std::atomic<bool> g_enabled{true};

// Fills smaller than this are painted in one piece: a band's thread costs more than it saves.
constexpr double kBandedPixels = 256.0 * 1024.0;
constexpr int kMaxBands = 4;

bool whole(double v) { return std::abs(v - std::round(v)) < 1e-9; }

}  // namespace

void BandedFill::setEnabled(bool on) { g_enabled = on; }

bool BandedFill::paint(cairo_t* cr, const Rect& bounds, const std::function<void(cairo_t*)>& paint) {
  if (!g_enabled || bounds.empty) return false;
  // The count of processors is read from the system once: asking costs a file read.
  static const int cores = static_cast<int>(std::thread::hardware_concurrency());
  const int bands = std::min(kMaxBands, cores);
  if (bands < 2) return false;
  cairo_surface_t* target = cairo_get_group_target(cr);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32) {
    return false;
  }
  double scaleX = 1, scaleY = 1;
  cairo_surface_get_device_scale(target, &scaleX, &scaleY);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (scaleX != 1 || scaleY != 1 || m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0) return false;
  double offsetX = 0, offsetY = 0;
  cairo_surface_get_device_offset(target, &offsetX, &offsetY);

  // The clip as one rectangle of whole pixels of the target.
  cairo_rectangle_list_t* clips = cairo_copy_clip_rectangle_list(cr);
  const bool oneRect = clips->status == CAIRO_STATUS_SUCCESS && clips->num_rectangles == 1;
  double cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
  if (oneRect) {
    const cairo_rectangle_t& c = clips->rectangles[0];
    cx0 = c.x * m.xx + m.x0 + offsetX;
    cy0 = c.y * m.yy + m.y0 + offsetY;
    cx1 = (c.x + c.width) * m.xx + m.x0 + offsetX;
    cy1 = (c.y + c.height) * m.yy + m.y0 + offsetY;
  }
  cairo_rectangle_list_destroy(clips);
  if (!oneRect || !whole(cx0) || !whole(cy0) || !whole(cx1) || !whole(cy1)) return false;

  // What the fill can touch: its bounds a pixel wider for antialiased edges, within the clip
  // and the target.
  const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
  const int x0 = std::max({0, static_cast<int>(std::lround(cx0)), static_cast<int>(std::floor(bounds.x * m.xx + m.x0 + offsetX)) - 1});
  const int y0 = std::max({0, static_cast<int>(std::lround(cy0)), static_cast<int>(std::floor(bounds.y * m.yy + m.y0 + offsetY)) - 1});
  const int x1 = std::min({w, static_cast<int>(std::lround(cx1)), static_cast<int>(std::ceil(bounds.right() * m.xx + m.x0 + offsetX)) + 1});
  const int y1 = std::min({h, static_cast<int>(std::lround(cy1)), static_cast<int>(std::ceil(bounds.bottom() * m.yy + m.y0 + offsetY)) + 1});
  if (x1 <= x0 || y1 <= y0) return true;  // nothing of it shows
  const bool clipped = std::lround(cx0) > 0 || std::lround(cy0) > 0 || std::lround(cx1) < w || std::lround(cy1) < h;
  if (static_cast<double>(x1 - x0) * (y1 - y0) < kBandedPixels) return false;

  cairo_surface_flush(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  if (!data) return false;
  auto band = [&](int i) {
    const int top = y0 + (y1 - y0) * i / bands, bottom = y0 + (y1 - y0) * (i + 1) / bands;
    cairo_surface_t* rows = cairo_image_surface_create_for_data(data + static_cast<size_t>(top) * stride,
                                                                CAIRO_FORMAT_ARGB32, w, bottom - top, stride);
    // The band's pixel (x, y) is the target's (x, top + y): device space stays the target's.
    cairo_surface_set_device_offset(rows, offsetX, offsetY - top);
    cairo_t* b = cairo_create(rows);
    // The band's own edges bound it; a narrower clip of the target is the band's too.
    if (clipped) {
      cairo_rectangle(b, cx0 - offsetX, cy0 - offsetY, cx1 - cx0, cy1 - cy0);
      cairo_clip(b);
    }
    cairo_set_matrix(b, &m);
    paint(b);
    cairo_destroy(b);
    cairo_surface_finish(rows);
    cairo_surface_destroy(rows);
  };
  std::vector<std::thread> workers;
  for (int i = 1; i < bands; ++i) workers.emplace_back(band, i);
  band(0);
  for (auto& t : workers) t.join();
  cairo_surface_mark_dirty(target);
  return true;
}

}  // namespace platform
