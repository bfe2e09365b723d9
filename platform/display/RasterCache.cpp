#include "platform/display/RasterCache.h"

#include <cairo.h>

#include <cmath>

namespace platform {

double RasterCache::spentMs_ = 0;
bool RasterCache::enabled_ = true;

RasterCache::~RasterCache() { drop(); }

bool RasterCache::notesStill(const Request& request) {
  const bool still = !asked_ || last_ == request;
  last_ = request;
  asked_ = true;
  return still;
}

cairo_surface_t* RasterCache::remake(const Request& request, int width, int height, int originX, int originY) {
  drop();
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width < 1 ? 1 : width, height < 1 ? 1 : height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  surface_ = s;
  drawn_ = request;
  originX_ = originX;
  originY_ = originY;
  return surface_;
}

void RasterCache::drop() {
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = nullptr;
}

int RasterCache::width() const { return surface_ ? cairo_image_surface_get_width(surface_) : 0; }
int RasterCache::height() const { return surface_ ? cairo_image_surface_get_height(surface_) : 0; }

void RasterCache::paintAt(cairo_t* cr, double x, double y, double alpha) const {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, surface_, x + originX_, y + originY_);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

void RasterCache::paintThrough(cairo_t* cr, double sx, double sy, double alpha) const {
  cairo_save(cr);
  cairo_scale(cr, 1 / sx, 1 / sy);
  cairo_set_source_surface(cr, surface_, originX_, originY_);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

double RasterCache::stepUp(double scale) { return std::exp2(std::ceil(std::log2(scale) * 4 - 1e-9) / 4); }

void RasterCache::beginPass() { spentMs_ = 0; }

bool RasterCache::mayMake() { return enabled_ && spentMs_ < kMakeBudgetMs; }

}  // namespace platform
