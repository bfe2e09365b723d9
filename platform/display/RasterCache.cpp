/*
 * Keeps one Cairo image of an object's drawing and copies it while the request it was drawn for
 * still holds. After a remake the owner draws into the new surface, and settle then scans the
 * finished pixels to narrow the rectangles that paintAt blends or copies outright. The time spent
 * making pictures is added up in statics shared by every cache, so one costly picture uses up the
 * budget of them all until the next pass begins.
 */
#include "platform/display/RasterCache.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace platform {

double RasterCache::spentMs_ = 0;
double RasterCache::carriedMs_ = 0;
bool RasterCache::enabled_ = true;
bool RasterCache::making_ = true;

RasterCache::~RasterCache() { drop(); }

bool RasterCache::notesStill(const Request& request) {
  // The request is stored even when it differs, so an object that stops moving counts as still
  // from its second draw at the same place.
  const bool still = !asked_ || last_ == request;
  last_ = request;
  asked_ = true;
  return still;
}

cairo_surface_t* RasterCache::remake(const Request& request, int width, int height, int originX, int originY) {
  drop();
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width < 1 ? 1 : width, height < 1 ? 1 : height);
  // Cairo reports failure through an error surface, not a null pointer. The old picture is already
  // gone here, so on failure the cache is left empty.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  surface_ = s;
  opaqueX0_ = opaqueY0_ = opaqueX1_ = opaqueY1_ = 0;
  // Until settle runs, the whole picture counts as inked and none of it as opaque: a plain blend,
  // right for whatever gets drawn.
  inkX0_ = inkY0_ = 0;
  inkX1_ = width < 1 ? 1 : width;
  inkY1_ = height < 1 ? 1 : height;
  drawn_ = request;
  originX_ = originX;
  originY_ = originY;
  return surface_;
}

void RasterCache::adopt(const Request& request, cairo_surface_t* surface, int originX, int originY) {
  drop();
  // The cache takes a reference of its own, which drop gives back; the caller still has to release
  // the one it holds.
  surface_ = cairo_surface_reference(surface);
  opaqueX0_ = opaqueY0_ = opaqueX1_ = opaqueY1_ = 0;
  inkX0_ = inkY0_ = 0;
  inkX1_ = width();
  inkY1_ = height();
  drawn_ = request;
  originX_ = originX;
  originY_ = originY;
}

// The request and the rectangles keep their old values, but holds looks at the surface first, so a
// dropped picture never matches.
void RasterCache::drop() {
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = nullptr;
}

void RasterCache::settle() {
  opaqueX0_ = opaqueY0_ = opaqueX1_ = opaqueY1_ = 0;
  if (!surface_) return;
  // Drawing that Cairo still holds back must reach the image memory before the pixels are read
  // directly.
  cairo_surface_flush(surface_);
  const int w = width(), h = height();
  inkX0_ = inkY0_ = 0;
  inkX1_ = w;
  inkY1_ = h;
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  // Blending a small picture costs little; only large pictures are worth the look.
  constexpr int kWorthIt = 128;
  if (!data || w < kWorthIt || h < kWorthIt) return;
  // The stride is in bytes, so the row is found before the cast to 32-bit pixels, whose top byte
  // is alpha.
  auto row = [&](int y) { return reinterpret_cast<const uint32_t*>(data + y * stride); };
  // The rectangle that holds every pixel with any ink: the clear margins round a turned
  // drawing's corners are not blended.
  auto rowClear = [&](int y) { return std::all_of(row(y), row(y) + w, [](uint32_t p) { return p == 0; }); };
  while (inkY0_ < inkY1_ && rowClear(inkY0_)) ++inkY0_;
  while (inkY1_ > inkY0_ && rowClear(inkY1_ - 1)) --inkY1_;
  if (inkY0_ == inkY1_) {
    inkX0_ = inkX1_ = 0;
    return;
  }
  // The bounds start inside out and each row can only widen them. With w = 200, a first row inked
  // at 40 to 59 sets 40 and 60; later rows then read only pixels 0 to 39 and 199 down to 60.
  inkX0_ = w;
  inkX1_ = 0;
  for (int y = inkY0_; y < inkY1_; ++y) {
    const uint32_t* r = row(y);
    int x0 = 0;
    while (x0 < inkX0_ && r[x0] == 0) ++x0;
    inkX0_ = x0;
    int x1 = w;
    while (x1 > inkX1_ && r[x1 - 1] == 0) --x1;
    inkX1_ = x1;
  }
  auto opaque = [&](int x, int y) { return (row(y)[x] >> 24) == 0xff; };
  // The opaque run through the middle row and the middle column give the candidate rectangle.
  const int midX = w / 2, midY = h / 2;
  // An opaque area that misses the centre is not looked for; the picture is then simply blended.
  if (!opaque(midX, midY)) return;
  int x0 = midX, x1 = midX + 1, y0 = midY, y1 = midY + 1;
  while (x0 > 0 && opaque(x0 - 1, midY)) --x0;
  while (x1 < w && opaque(x1, midY)) ++x1;
  while (y0 > 0 && opaque(midX, y0 - 1)) --y0;
  while (y1 < h && opaque(midX, y1)) ++y1;
  if (x1 - x0 < kWorthIt || y1 - y0 < kWorthIt) return;
  // The two runs prove only a cross, so every pixel is checked: copying a single translucent one
  // would wipe out what lies beneath it.
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (!opaque(x, y)) return;
    }
  }
  opaqueX0_ = x0;
  opaqueY0_ = y0;
  opaqueX1_ = x1;
  opaqueY1_ = y1;
}

int RasterCache::width() const { return surface_ ? cairo_image_surface_get_width(surface_) : 0; }
int RasterCache::height() const { return surface_ ? cairo_image_surface_get_height(surface_) : 0; }

void RasterCache::paintAt(cairo_t* cr, double x, double y, double alpha) const {
  if (inkX1_ <= inkX0_ || inkY1_ <= inkY0_) return;
  cairo_save(cr);
  // The position is in device pixels, so the caller's transform is set aside; its clip stays in
  // force.
  cairo_identity_matrix(cr);
  const double left = x + originX_, top = y + originY_;
  cairo_set_source_surface(cr, surface_, left, top);
  // With alpha below 1 even opaque pixels let the background through, so the plain copy is ruled
  // out.
  if (opaqueX1_ > opaqueX0_ && alpha >= 1.0) {
    // Within the opaque rectangle every pixel replaces what is beneath, as blending it would;
    // the rest of the picture is blended.
    const double rx = left + opaqueX0_, ry = top + opaqueY0_, rw = opaqueX1_ - opaqueX0_, rh = opaqueY1_ - opaqueY0_;
    cairo_rectangle(cr, rx, ry, rw, rh);
    // The inner save confines the clip and the SOURCE operator to the opaque part; the remainder
    // needs the outer clip and blending back.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
    // The inked rectangle less the opaque one (wound the other way, it cuts a hole).
    cairo_rectangle(cr, left + inkX0_, top + inkY0_, inkX1_ - inkX0_, inkY1_ - inkY0_);
    cairo_rectangle(cr, rx + rw, ry, -rw, rh);
    cairo_clip(cr);
    cairo_paint(cr);
  } else {
    // Only the inked rectangle is blended (the same pixels: clear ones change nothing).
    if (inkX0_ > 0 || inkY0_ > 0 || inkX1_ < width() || inkY1_ < height()) {
      cairo_rectangle(cr, left + inkX0_, top + inkY0_, inkX1_ - inkX0_, inkY1_ - inkY0_);
      cairo_clip(cr);
    }
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_restore(cr);
}

void RasterCache::paintThrough(cairo_t* cr, cairo_surface_t* picture, int originX, int originY, double sx, double sy,
                               double alpha) {
  cairo_save(cr);
  // One picture pixel becomes 1/sx units: made at sx = 2, a picture 200 pixels wide covers 100
  // units. The origin is set after this scale because it is counted in picture pixels.
  cairo_scale(cr, 1 / sx, 1 / sy);
  cairo_set_source_surface(cr, picture, originX, originY);
  // The filter belongs to the source pattern, so it has to be set after the source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

// For 1.1, log2 times 4 is about 0.55, rounded up to 1, giving 2^(1/4), about 1.19. The small
// subtraction keeps a scale already on a step from being pushed to the next by rounding error. The
// scale must be positive.
double RasterCache::stepUp(double scale) { return std::exp2(std::ceil(std::log2(scale) * 4 - 1e-9) / 4); }

namespace {
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}
}  // namespace

RasterCache::Making::Making() : startMs_(threadCpuMs()) {}
// The time is charged on every way out of the scope. A Making held inside another has its time
// counted twice.
RasterCache::Making::~Making() { spent(threadCpuMs() - startMs_); }

void RasterCache::beginPass() { spentMs_ = 0; }

void RasterCache::beginFramePass() {
  // Carried work comes off this frame's allowance: 5 ms carried leaves 7 of the 12.
  spentMs_ = carriedMs_;
  carriedMs_ = 0;
}

// The budget is checked only before a picture is begun, so one started at 11 ms may overrun; after
// that no more are made in the pass.
bool RasterCache::mayMake() { return enabled_ && making_ && spentMs_ < kMakeBudgetMs; }

}  // namespace platform
