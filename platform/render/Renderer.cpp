#include "platform/render/Renderer.h"

#include "platform/native/NativeViewLayer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"
#include "platform/display/RasterCache.h"
#include "platform/display/Shape.h"
#include "platform/display/SharedPictures.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/BandedFill.h"

namespace platform {

namespace {

void setSource(cairo_t* cr, const Fill& fill, double alpha) {
  auto rgb = [](uint32_t c, int shift) { return ((c >> shift) & 0xff) / 255.0; };
  switch (fill.kind) {
    case Fill::Kind::None: break;
    case Fill::Kind::Solid:
      cairo_set_source_rgba(cr, rgb(fill.rgb, 16), rgb(fill.rgb, 8), rgb(fill.rgb, 0), fill.alpha * alpha);
      break;
    case Fill::Kind::Linear:
    case Fill::Kind::Radial: {
      cairo_pattern_t* p = fill.kind == Fill::Kind::Linear
                               ? cairo_pattern_create_linear(fill.x0, fill.y0, fill.x1, fill.y1)
                               : cairo_pattern_create_radial(fill.x0, fill.y0, fill.r0, fill.x0, fill.y0, fill.r1);
      for (const auto& s : fill.stops) {
        cairo_pattern_add_color_stop_rgba(p, s.offset, rgb(s.rgb, 16), rgb(s.rgb, 8), rgb(s.rgb, 0), s.alpha * alpha);
      }
      cairo_set_source(cr, p);
      cairo_pattern_destroy(p);
      break;
    }
  }
}

void fillPaths(cairo_t* cr, const Shape& shape, double alpha);

// The same, a large fill in bands side by side.
void fillPathsInBands(cairo_t* cr, const Shape& shape, double alpha) {
  if (!BandedFill::paint(cr, shape.contentBounds(), [&](cairo_t* band) { fillPaths(band, shape, alpha); })) {
    fillPaths(cr, shape, alpha);
  }
}

// Starts a group no larger than the object's own drawing (a pixel wider on each side for edges
// that land between pixels): a group otherwise spans the whole frame.
void pushGroupOver(cairo_t* cr, const Rect& own) {
  cairo_save(cr);
  if (!own.empty) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const Rect d = Matrix{m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}.apply(own);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, std::floor(d.x) - 1, std::floor(d.y) - 1, std::ceil(d.right()) - std::floor(d.x) + 2,
                    std::ceil(d.bottom()) - std::floor(d.y) + 2);
    cairo_clip(cr);
    cairo_set_matrix(cr, &m);
  }
  cairo_push_group(cr);
}

// Composites the group started by `pushGroupOver` faded by `alpha`.
void popGroupFaded(cairo_t* cr, double alpha) {
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

// Largest pictures kept of a shape, in device pixels: at rest (a full-screen background fits
// at any window size we open), and while it moves.
constexpr double kMaxRestPixels = 2560.0 * 2560.0;
constexpr double kMaxMovingPixels = 1024.0 * 1024.0;

// A content key mixed with the exact numbers a picture was drawn at.
uint64_t mixedKey(uint64_t content, std::initializer_list<double> values) {
  for (const double v : values) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    content = (content ^ bits) * 0x100000001B3ull;
  }
  return content;
}

// The key of the picture of these paths at rest for `request`, shared by every shape drawing them
// alike: apart from the stepped pictures (no quarter-octave step is this far out) and from
// bitmaps' (top bit clear).
SharedPictures::Key restKey(const Shape& shape, const RasterCache::Request& r) {
  const uint64_t content = mixedKey(shape.contentKey(), {r.a, r.b, r.c, r.d, r.fracX, r.fracY});
  return SharedPictures::Key{content & ~(1ull << 63), SharedPictures::kExactScale, SharedPictures::kExactScale};
}

// Takes the shared picture for `key` as the object's own picture at rest, when there is one.
bool adoptShared(RasterCache& rest, const RasterCache::Request& request, const SharedPictures::Key& key) {
  const SharedPictures::Picture* found = SharedPictures::find(key);
  if (!found) return false;
  rest.adopt(request, found->surface, found->originX, found->originY);
  rest.settle();
  return true;
}

// Offers an object's new picture at rest to the others drawing the same (the next round's
// effects, the tiles of a board); large pictures stay the object's own.
void shareRest(const RasterCache& rest, const SharedPictures::Key& key) {
  if (static_cast<double>(rest.width()) * rest.height() > kMaxMovingPixels) return;
  SharedPictures::add(key, rest.surface(), rest.originX(), rest.originY());
}

// Fills the shape into the cache's new picture through the request's linear part and sub-pixel
// offset: the device's own pixels, copied from whole pixels.
bool makePicture(RasterCache& cache, const RasterCache::Request& request, const Shape& shape, const Rect& b,
                 double maxPixels) {
  const Rect d = Matrix{request.a, request.b, request.c, request.d, request.fracX, request.fracY}.apply(b);
  const int originX = static_cast<int>(std::floor(d.x)) - 1;
  const int originY = static_cast<int>(std::floor(d.y)) - 1;
  const int pw = static_cast<int>(std::ceil(d.right())) + 1 - originX;
  const int ph = static_cast<int>(std::ceil(d.bottom())) + 1 - originY;
  if (static_cast<double>(pw) * ph > maxPixels || !RasterCache::mayMake()) return false;
  const RasterCache::Making making;
  cairo_surface_t* surface = cache.remake(request, pw, ph, originX, originY);
  if (!surface) return false;
  cairo_t* pc = cairo_create(surface);
  cairo_matrix_t placed{request.a, request.b, request.c, request.d, request.fracX - originX, request.fracY - originY};
  cairo_set_matrix(pc, &placed);
  fillPathsInBands(pc, shape, 1.0);
  cairo_destroy(pc);
  cache.settle();
  return true;
}

// A new transparent picture of `width` × `height` pixels, or null when it cannot be made.
cairo_surface_t* newPicture(int width, int height) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height));
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) return s;
  cairo_surface_destroy(s);
  return nullptr;
}

// The picture every shape drawing these paths shares at the stepped scale (qx, qy), made when
// missing; null when it is too large or the pass has spent its budget for making pictures.
const SharedPictures::Picture* sharedShapePicture(const Shape& shape, const Rect& b, double qx, double qy) {
  const SharedPictures::Key key{shape.contentKey(), SharedPictures::stepOf(qx), SharedPictures::stepOf(qy)};
  if (const SharedPictures::Picture* found = SharedPictures::find(key)) return found;
  const int originX = static_cast<int>(std::floor(b.x * qx)) - 1;
  const int originY = static_cast<int>(std::floor(b.y * qy)) - 1;
  const int pw = static_cast<int>(std::ceil(b.right() * qx)) + 1 - originX;
  const int ph = static_cast<int>(std::ceil(b.bottom() * qy)) + 1 - originY;
  if (static_cast<double>(pw) * ph > kMaxMovingPixels || !RasterCache::mayMake()) return nullptr;
  const RasterCache::Making making;
  cairo_surface_t* surface = newPicture(pw, ph);
  if (!surface) return nullptr;
  cairo_t* pc = cairo_create(surface);
  cairo_translate(pc, -originX, -originY);
  cairo_scale(pc, qx, qy);
  fillPathsInBands(pc, shape, 1.0);
  cairo_destroy(pc);
  cairo_surface_flush(surface);
  const SharedPictures::Picture* made = SharedPictures::add(key, surface, originX, originY);
  cairo_surface_destroy(surface);
  return made;
}

// The picture at rest of a still shape: another shape's of the same paths drawn alike, or one of
// its own, made and shared.
bool restPicture(RasterCache& rest, const RasterCache::Request& request, const Shape& shape, const Rect& b) {
  const SharedPictures::Key key = restKey(shape, request);
  if (adoptShared(rest, request, key)) return true;
  if (!makePicture(rest, request, shape, b, kMaxRestPixels)) return false;
  shareRest(rest, key);
  return true;
}

// Fills the paths straight into the target; a faded shape fades as one picture, as its copies do.
void fillStraight(cairo_t* cr, const Shape& shape, double alpha, const cairo_matrix_t& m, bool snap) {
  cairo_save(cr);
  if (snap) {
    cairo_matrix_t snapped = m;
    snapped.x0 = std::round(m.x0);
    snapped.y0 = std::round(m.y0);
    cairo_set_matrix(cr, &snapped);
  }
  const auto& paths = shape.paths();
  // One path without a stroke fades by its own fill's alpha, with no picture of its own.
  const bool group = alpha < 0.999 && !(paths.size() == 1 && paths[0].stroke.width <= 0);
  if (group) pushGroupOver(cr, shape.contentBounds());
  fillPathsInBands(cr, shape, group ? 1.0 : alpha);
  if (group) popGroupFaded(cr, alpha);
  cairo_restore(cr);
}

// The object as the class its kind names, or null.
template <class T>
const T* as(const DisplayObject& obj, DisplayObject::Kind kind) {
  return obj.kind() == kind ? static_cast<const T*>(&obj) : nullptr;
}

// Columns at right angles: a rotation, a flip and a scale, no skew.
bool rigid(const cairo_matrix_t& m) {
  return std::abs(m.xx * m.xy + m.yx * m.yy) <= 1e-9 * (m.xx * m.xx + m.yx * m.yx + m.xy * m.xy + m.yy * m.yy);
}

// One rectangle of one colour, not stroked.
bool isPlainBox(const Shape& shape) {
  const auto& paths = shape.paths();
  return paths.size() == 1 && paths[0].ops.size() == 1 && paths[0].ops[0].kind == Shape::Op::Kind::Rect &&
         paths[0].fill.kind == Fill::Kind::Solid && paths[0].stroke.width <= 0;
}

// What a shape at rest is kept for: its device matrix's linear part and, when it is turned or
// flipped, its sub-pixel offset (an upright one lands on whole device pixels, as drawn
// straight). The same request tells a still shape from a moving one.
RasterCache::Request restRequest(const Shape& shape, const cairo_matrix_t& m, bool axisAligned) {
  if (axisAligned) return RasterCache::Request{m.xx, 0, 0, m.yy, 0, 0, shape.version()};
  return RasterCache::Request{m.xx, m.yx, m.xy, m.yy, m.x0 - std::floor(m.x0), m.y0 - std::floor(m.y0), shape.version()};
}

// A shape at rest is filled once into a picture of its device pixels and copied from then on:
// an upright one snapped to whole device pixels, a turned or flipped one drawn turned, at its
// sub-pixel offset, and copied from the whole pixel below. A shape whose scale or rotation (or,
// turned, its position) changed since its last draw is copied from a picture at its scale
// rounded up to a step, through its rotation. Shapes too large for a picture, skewed, or met
// when the pass has spent its budget for making pictures, are filled straight.
void drawShape(cairo_t* cr, const Shape& shape, double alpha) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const Rect b = shape.contentBounds();
  if (b.empty) return;
  const bool axisAligned = m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0;
  if (!rigid(m)) {
    fillStraight(cr, shape, alpha, m, false);
    return;
  }
  // A plain upright box of one colour (a popup's dimming, a panel) fills as fast as it copies,
  // and needs no picture; one thread fills it faster than bands would, a fill of one colour
  // being no more than a pass over memory.
  if (axisAligned && isPlainBox(shape)) {
    cairo_save(cr);
    cairo_matrix_t snapped{m.xx, 0, 0, m.yy, std::round(m.x0), std::round(m.y0)};
    cairo_set_matrix(cr, &snapped);
    fillPaths(cr, shape, alpha);
    cairo_restore(cr);
    return;
  }
  RasterCache& rest = shape.restCache();
  const bool sameContent = rest.lastVersion() == shape.version();
  const RasterCache::Request atRest = restRequest(shape, m, axisAligned);
  const bool still = rest.notesStill(atRest);
  if (rest.holds(atRest) || (still && restPicture(rest, atRest, shape, b))) {
    if (axisAligned) rest.paintAt(cr, std::round(m.x0), std::round(m.y0), alpha);
    else rest.paintAt(cr, std::floor(m.x0), std::floor(m.y0), alpha);
    return;
  }
  const double sx = std::hypot(m.xx, m.yx), sy = std::hypot(m.xy, m.yy);
  // A shape that moves with its paths unchanged; new paths are filled straight until they hold.
  if (!still && sameContent) {
    const double qx = RasterCache::stepUp(sx), qy = RasterCache::stepUp(sy);
    if (const SharedPictures::Picture* picture = sharedShapePicture(shape, b, qx, qy)) {
      RasterCache::paintThrough(cr, picture->surface, picture->originX, picture->originY, qx, qy, alpha);
      return;
    }
  }
  fillStraight(cr, shape, alpha, m, axisAligned);
}

// Paints the picture as it is placed: smoothed or by nearest pixel.
void paintBitmapData(cairo_t* cr, const Bitmap& bmp, double alpha) {
  cairo_set_source_surface(cr, bmp.bitmapData->surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), bmp.smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  cairo_paint_with_alpha(cr, alpha);
}

// What a bitmap shows: its pixels and whether they are smoothed, the same for bitmaps that look
// alike and new for every change of either.
uint64_t shownVersion(const Bitmap& bmp) { return bmp.bitmapData->serial() * 2 + (bmp.smoothing ? 1 : 0); }

// Margin of a resampled copy of a picture, for the smoothing filter's reach beyond its edge.
constexpr int kResampleMargin = 2;

// The size of a copy of the picture resampled at (sx, sy) device pixels per unit and a sub-pixel
// offset, and the copy painted into `target`.
std::pair<int, int> resampledSize(const Bitmap& bmp, double sx, double sy, double fracX, double fracY) {
  return {static_cast<int>(std::ceil(bmp.bitmapData->width() * sx + fracX)) + 2 * kResampleMargin,
          static_cast<int>(std::ceil(bmp.bitmapData->height() * sy + fracY)) + 2 * kResampleMargin};
}
void paintResampled(cairo_surface_t* target, const Bitmap& bmp, double sx, double sy, double fracX, double fracY) {
  cairo_t* pc = cairo_create(target);
  cairo_matrix_t placed{sx, 0, 0, sy, kResampleMargin + fracX, kResampleMargin + fracY};
  cairo_set_matrix(pc, &placed);
  paintBitmapData(pc, bmp, 1.0);
  cairo_destroy(pc);
  cairo_surface_flush(target);
}

// What a bitmap's copies are made of, spread over the key.
uint64_t bitmapContent(const Bitmap& bmp) { return shownVersion(bmp) * 0x9E3779B97F4A7C15ull; }

// The key of the copy of these pixels resampled at the exact scale (sx, sy) and the sub-pixel
// offset (fracX, fracY): apart from the stepped copies (no quarter-octave step is this far out)
// and from shapes' (top bit set).
SharedPictures::Key exactBitmapKey(const Bitmap& bmp, double sx, double sy, double fracX, double fracY) {
  const uint64_t content = mixedKey(bitmapContent(bmp), {sx, sy, fracX, fracY});
  return SharedPictures::Key{content | (1ull << 63), SharedPictures::kExactScale, SharedPictures::kExactScale};
}

// Resamples the picture once into its resting copy, or takes the copy another bitmap showing these
// pixels alike made, and shares its own.
bool makeBitmapPicture(RasterCache& cache, const RasterCache::Request& request, const Bitmap& bmp) {
  const SharedPictures::Key key = exactBitmapKey(bmp, request.a, request.d, request.fracX, request.fracY);
  if (adoptShared(cache, request, key)) return true;
  const auto [pw, ph] = resampledSize(bmp, request.a, request.d, request.fracX, request.fracY);
  if (static_cast<double>(pw) * ph > kMaxRestPixels || !RasterCache::mayMake()) return false;
  const RasterCache::Making making;
  cairo_surface_t* surface = cache.remake(request, pw, ph, -kResampleMargin, -kResampleMargin);
  if (!surface) return false;
  paintResampled(surface, bmp, request.a, request.d, request.fracX, request.fracY);
  cache.settle();
  shareRest(cache, key);
  return true;
}

// The copy of the bitmap's pixels resampled at (sx, sy) and the sub-pixel offset (fracX, fracY)
// kept under `key` for every bitmap showing these pixels alike, made when missing; null when it
// is too large or the pass has spent its budget for making pictures.
const SharedPictures::Picture* sharedResampled(const SharedPictures::Key& key, const Bitmap& bmp, double sx,
                                               double sy, double fracX, double fracY) {
  if (const SharedPictures::Picture* found = SharedPictures::find(key)) return found;
  const auto [pw, ph] = resampledSize(bmp, sx, sy, fracX, fracY);
  if (static_cast<double>(pw) * ph > kMaxMovingPixels || !RasterCache::mayMake()) return nullptr;
  const RasterCache::Making making;
  cairo_surface_t* surface = newPicture(pw, ph);
  if (!surface) return nullptr;
  paintResampled(surface, bmp, sx, sy, fracX, fracY);
  const SharedPictures::Picture* made = SharedPictures::add(key, surface, -kResampleMargin, -kResampleMargin);
  cairo_surface_destroy(surface);
  return made;
}

// The copy every bitmap showing these pixels alike (smoothed or not) shares at the stepped scale
// (qx, qy). Bitmaps' keys have the top bit set, apart from every shape's.
const SharedPictures::Picture* sharedBitmapPicture(const Bitmap& bmp, double qx, double qy) {
  const SharedPictures::Key key{bitmapContent(bmp) | (1ull << 63), SharedPictures::stepOf(qx),
                                SharedPictures::stepOf(qy)};
  return sharedResampled(key, bmp, qx, qy, 0, 0);
}

// Sub-pixel offsets a sliding bitmap's copies are made at, per pixel.
constexpr double kSlideSteps = 8;

// The copy every bitmap showing these pixels alike shares at the exact scale (sx, sy) and the
// sub-pixel offset (fracX, fracY).
const SharedPictures::Picture* sharedSlidingPicture(const Bitmap& bmp, double sx, double sy, double fracX,
                                                    double fracY) {
  return sharedResampled(exactBitmapKey(bmp, sx, sy, fracX, fracY), bmp, sx, sy, fracX, fracY);
}

// A picture shown scaled is resampled every time it is drawn. Held still and unrotated, it is
// resampled once into a copy at its device scale and sub-pixel offset, placed on whole pixels
// from then on: the same pixels for far less work. Moving at its own size, it lands on whole
// pixels; sliding at another scale, it is drawn from a shared copy at that scale and its offset
// to an eighth of a pixel; while its scale changes and it is shown smaller than it is, with its
// pixels unchanged, from a shared copy at its scale rounded up to a step, as moving shapes are.
// Otherwise it is drawn straight.
void drawBitmap(cairo_t* cr, const Bitmap& bmp, double alpha) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const bool axisAligned = m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0;
  const bool wholePixels = axisAligned && m.xx == 1 && m.yy == 1 && m.x0 == std::floor(m.x0) && m.y0 == std::floor(m.y0);
  if (wholePixels || !rigid(m) || !RasterCache::enabled()) {
    paintBitmapData(cr, bmp, alpha);
    return;
  }
  const uint64_t shown = shownVersion(bmp);
  const double left = std::floor(m.x0), top = std::floor(m.y0);
  RasterCache& rest = bmp.restCache();
  const RasterCache::Request atRest{m.xx, m.yx, m.xy, m.yy, m.x0 - left, m.y0 - top, shown};
  const bool samePixels = rest.lastVersion() == shown;
  const bool slides = rest.lastHadShapeOf(atRest);
  const bool still = rest.notesStill(atRest);
  if (axisAligned && (rest.holds(atRest) || (still && makeBitmapPicture(rest, atRest, bmp)))) {
    rest.paintAt(cr, left, top, alpha);
    return;
  }
  // Moving upright at its own size, it is placed on the nearest whole pixel, as a moving text
  // field is: a plain copy instead of a resampling.
  if (!still && axisAligned && m.xx == 1 && m.yy == 1) {
    cairo_save(cr);
    cairo_matrix_t snapped{1, 0, 0, 1, std::round(m.x0), std::round(m.y0)};
    cairo_set_matrix(cr, &snapped);
    paintBitmapData(cr, bmp, alpha);
    cairo_restore(cr);
    return;
  }
  // Sliding upright at another size, its scale and pixels unchanged, it is copied from the
  // shared copy resampled at that scale and its offset to the nearest eighth of a pixel.
  if (!still && axisAligned && slides) {
    const double fracX = std::round((m.x0 - left) * kSlideSteps) / kSlideSteps;
    const double fracY = std::round((m.y0 - top) * kSlideSteps) / kSlideSteps;
    if (const SharedPictures::Picture* picture = sharedSlidingPicture(bmp, m.xx, m.yy, fracX, fracY)) {
      cairo_save(cr);
      cairo_identity_matrix(cr);
      cairo_set_source_surface(cr, picture->surface, left + picture->originX, top + picture->originY);
      cairo_paint_with_alpha(cr, alpha);
      cairo_restore(cr);
      return;
    }
  }
  const double sx = std::hypot(m.xx, m.yx), sy = std::hypot(m.xy, m.yy);
  const double qx = RasterCache::stepUp(sx), qy = RasterCache::stepUp(sy);
  // New pixels are drawn straight until they hold.
  if (!still && samePixels && qx < 1 && qy < 1) {
    if (const SharedPictures::Picture* picture = sharedBitmapPicture(bmp, qx, qy)) {
      RasterCache::paintThrough(cr, picture->surface, picture->originX, picture->originY, qx, qy, alpha);
      return;
    }
  }
  paintBitmapData(cr, bmp, alpha);
}

// The resting picture a hidden shape will be drawn from, made as drawing it would make it.
void prepareShape(cairo_t* cr, const Shape& shape) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const Rect b = shape.contentBounds();
  if (b.empty || !rigid(m) || isPlainBox(shape)) return;
  RasterCache& rest = shape.restCache();
  const RasterCache::Request atRest = restRequest(shape, m, m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0);
  const bool still = rest.notesStill(atRest);
  if (still && !rest.holds(atRest)) makePicture(rest, atRest, shape, b, kMaxRestPixels);
}

void fillPaths(cairo_t* cr, const Shape& shape, double alpha) {
  for (const auto& path : shape.paths()) {
    Shape::tracePath(cr, path);
    if (path.fill.kind != Fill::Kind::None) {
      setSource(cr, path.fill, alpha);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      if (path.stroke.width > 0) cairo_fill_preserve(cr);
      else cairo_fill(cr);
    }
    if (path.stroke.width > 0) {
      setSource(cr, Fill::solid(path.stroke.rgb, path.stroke.alpha), alpha);
      cairo_set_line_width(cr, path.stroke.width);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
    cairo_new_path(cr);
  }
}

// Applies a colour transform to premultiplied ARGB pixels in place.
void applyColorTransform(cairo_surface_t* s, const ColorTransform& ct) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      const double a = (p >> 24) & 0xff;
      if (a == 0) continue;
      const double r = ((p >> 16) & 0xff) * 255.0 / a;
      const double g = ((p >> 8) & 0xff) * 255.0 / a;
      const double b = (p & 0xff) * 255.0 / a;
      auto ch = [](double v) { return std::clamp(v, 0.0, 255.0); };
      const double na = ch(a * ct.alphaMultiplier + ct.alphaOffset);
      const double nr = ch(r * ct.redMultiplier + ct.redOffset);
      const double ng = ch(g * ct.greenMultiplier + ct.greenOffset);
      const double nb = ch(b * ct.blueMultiplier + ct.blueOffset);
      const double f = na / 255.0;
      row[x] = (static_cast<uint32_t>(std::lround(na)) << 24) | (static_cast<uint32_t>(std::lround(nr * f)) << 16) |
               (static_cast<uint32_t>(std::lround(ng * f)) << 8) | static_cast<uint32_t>(std::lround(nb * f));
    }
  }
  cairo_surface_mark_dirty(s);
}

void drawObject(cairo_t* cr, const DisplayObject& obj, double alpha, bool ignoreColour);
void drawObjectUnmasked(cairo_t* cr, const DisplayObject& obj, double alpha, bool ignoreColour);

// The target's clip in device pixels.
Rect deviceClip(cairo_t* cr) {
  double cx1, cy1, cx2, cy2;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
  cairo_restore(cr);
  return Rect::of(cx1, cy1, cx2 - cx1, cy2 - cy1);
}

// Whether the object, drawn through the current matrix, paints every pixel of `clip` (the
// target's clip, in device pixels) opaquely: an unfaded, uncoloured shape with an opaque
// rectangle over the whole clip, or a container holding such an object a few levels down.
bool coversClip(cairo_t* cr, const DisplayObject& obj, int levels, const Rect& clip) {
  // A mask paints nothing of its own, and a masked object only inside its mask.
  if (!obj.visible || obj.alpha < 1 || !obj.colorTransform.isIdentity() || levels <= 0 || obj.mask() ||
      obj.isMaskOfSomething()) {
    return false;
  }
  const Matrix local = obj.localMatrix();
  // A singular matrix would spoil the context (and such an object draws nothing).
  if (local.a * local.d - local.b * local.c == 0) return false;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const Matrix device = Matrix{m.xx, m.yx, m.xy, m.yy, m.x0, m.y0} * local;
  auto covers = [&clip](const Rect& d) {
    return d.x <= clip.x && d.y <= clip.y && d.right() >= clip.right() && d.bottom() >= clip.bottom();
  };
  if (const auto* shape = as<Shape>(obj, DisplayObject::Kind::Shape)) {
    if (device.b != 0 || device.c != 0) return false;
    // Most shapes are far smaller than the clip.
    if (!covers(device.apply(shape->contentBounds()))) return false;
    for (const auto& path : shape->paths()) {
      if (path.ops.size() != 1 || path.ops[0].kind != Shape::Op::Kind::Rect) continue;
      const Fill& f = path.fill;
      bool opaque = f.kind == Fill::Kind::Solid ? f.alpha >= 1 : f.kind != Fill::Kind::None && !f.stops.empty();
      for (const auto& stop : f.stops) opaque = opaque && stop.alpha >= 1;
      if (!opaque) continue;
      const auto& op = path.ops[0];
      if (covers(device.apply(Rect::of(op.a, op.b, op.c, op.d)))) return true;
    }
    return false;
  }
  const auto* c = as<Container>(obj, DisplayObject::Kind::Container);
  if (!c || c->children().empty()) return false;
  cairo_save(cr);
  cairo_matrix_t cm{local.a, local.b, local.c, local.d, local.tx, local.ty};
  cairo_transform(cr, &cm);
  bool covered = false;
  for (const auto& k : c->children()) {
    if (coversClip(cr, *k, levels - 1, clip)) {
      covered = true;
      break;
    }
  }
  cairo_restore(cr);
  return covered;
}

void prepareObject(cairo_t* cr, const DisplayObject& obj);

void drawContent(cairo_t* cr, const DisplayObject& obj, double alpha) {
  if (const auto* shape = as<Shape>(obj, DisplayObject::Kind::Shape)) {
    drawShape(cr, *shape, alpha);
  } else if (const auto* bmp = as<Bitmap>(obj, DisplayObject::Kind::Bitmap)) {
    // A picture Cairo could not make (too large) draws nothing; as a source it would stop
    // everything drawn after it.
    if (!bmp->bitmapData || cairo_surface_status(bmp->bitmapData->surface()) != CAIRO_STATUS_SUCCESS) return;
    drawBitmap(cr, *bmp, alpha);
  } else if (const auto* tf = as<TextField>(obj, DisplayObject::Kind::Text)) {
    tf->render(cr, alpha);
  } else if (const auto* c = as<Container>(obj, DisplayObject::Kind::Container)) {
    const auto& kids = c->children();
    // Children under an opaque cover (the loading cover over a scene being built) are not
    // drawn; their pictures are made ahead instead, within the pass's budget.
    size_t first = 0;
    if (alpha >= 0.999 && RasterCache::enabled() && kids.size() > 1) {
      const Rect clip = deviceClip(cr);
      for (size_t i = kids.size(); clip.width > 0 && clip.height > 0 && i-- > 1;) {
        if (coversClip(cr, *kids[i], 4, clip)) {
          first = i;
          break;
        }
      }
      for (size_t i = 0; i < first; ++i) prepareObject(cr, *kids[i]);
    }
    int drawn = 0;
    for (size_t i = first; i < kids.size(); ++i) drawn += kids[i]->visible ? 1 : 0;
    if (alpha < 0.999 && drawn > 1) {
      // Overlapping children fade as one picture.
      pushGroupOver(cr, c->contentBounds());
      for (const auto& k : kids) drawObject(cr, *k, 1.0, false);
      popGroupFaded(cr, alpha);
    } else {
      for (size_t i = first; i < kids.size(); ++i) drawObject(cr, *kids[i], alpha, false);
    }
  }
}

// Makes the pictures an object hidden under a cover will be drawn from, as drawing it would.
void prepareObject(cairo_t* cr, const DisplayObject& obj) {
  if (!obj.visible || !RasterCache::mayMake()) return;
  const Matrix m = obj.localMatrix();
  if (m.a * m.d - m.b * m.c == 0) return;
  cairo_save(cr);
  cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
  cairo_transform(cr, &cm);
  if (const auto* shape = as<Shape>(obj, DisplayObject::Kind::Shape)) {
    prepareShape(cr, *shape);
  } else if (const auto* tf = as<TextField>(obj, DisplayObject::Kind::Text)) {
    tf->prepare(cr);
  } else if (const auto* c = as<Container>(obj, DisplayObject::Kind::Container)) {
    for (const auto& k : c->children()) prepareObject(cr, *k);
  }
  cairo_restore(cr);
}

void drawObject(cairo_t* cr, const DisplayObject& obj, double alpha, bool ignoreColour) {
  if (!obj.visible || obj.isMaskOfSomething()) return;
  if (obj.mask()) {
    // Only what lies inside the mask's bounds is drawn.
    const Rect clip = obj.maskBoundsInParent();
    if (clip.empty) return;
    cairo_save(cr);
    cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(cr);
    drawObjectUnmasked(cr, obj, alpha, ignoreColour);
    cairo_restore(cr);
    return;
  }
  drawObjectUnmasked(cr, obj, alpha, ignoreColour);
}

void drawObjectUnmasked(cairo_t* cr, const DisplayObject& obj, double alpha, bool ignoreColour) {
  const ColorTransform& ct = obj.colorTransform;
  const double a = alpha * obj.alpha * (ignoreColour ? 1.0 : ct.alphaMultiplier);
  if (a <= 0.0 && (ignoreColour || ct.alphaOffset <= 0)) return;
  const Matrix m = obj.localMatrix();
  // A zero scale draws nothing; handing Cairo the singular matrix would spoil every later draw.
  if (m.a * m.d - m.b * m.c == 0) return;
  cairo_save(cr);
  cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
  cairo_transform(cr, &cm);
  if (!ignoreColour && ct.affectsColour()) {
    // Draw the object alone into a device-space picture, transform its pixels, composite.
    cairo_matrix_t device;
    cairo_get_matrix(cr, &device);
    const Rect own = obj.contentBounds();
    if (!own.empty) {
      const Matrix dm{device.xx, device.yx, device.xy, device.yy, device.x0, device.y0};
      Rect db = dm.apply(own);
      double cx1, cy1, cx2, cy2;
      cairo_save(cr);
      cairo_identity_matrix(cr);
      cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
      cairo_restore(cr);
      const double x1 = std::floor(std::max(db.x, cx1)), y1 = std::floor(std::max(db.y, cy1));
      const double x2 = std::ceil(std::min(db.right(), cx2)), y2 = std::ceil(std::min(db.bottom(), cy2));
      if (x2 > x1 && y2 > y1) {
        cairo_surface_t* off =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(x2 - x1), static_cast<int>(y2 - y1));
        cairo_t* oc = cairo_create(off);
        cairo_matrix_t shifted = device;
        shifted.x0 -= x1;
        shifted.y0 -= y1;
        cairo_set_matrix(oc, &shifted);
        drawContent(oc, obj, 1.0);
        cairo_destroy(oc);
        ColorTransform pixelCt = ct;
        pixelCt.alphaMultiplier = 1;  // alpha is applied when compositing
        applyColorTransform(off, pixelCt);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, off, x1, y1);
        cairo_paint_with_alpha(cr, std::clamp(a, 0.0, 1.0));
        cairo_surface_destroy(off);
      }
    }
  } else {
    drawContent(cr, obj, std::clamp(a, 0.0, 1.0));
  }
  cairo_restore(cr);
}

}  // namespace

void Renderer::draw(cairo_t* cr, const DisplayObject& root) {
  RasterCache::beginPass();
  drawObject(cr, root, 1.0, false);
}

namespace {

void paintStage(cairo_t* cr, const Stage& stage, Rect view, int pixelWidth, int pixelHeight, uint32_t background) {
  RasterCache::beginFramePass();
  auto paintBackground = [&] {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_rgb(cr, ((background >> 16) & 0xff) / 255.0, ((background >> 8) & 0xff) / 255.0,
                         (background & 0xff) / 255.0);
    cairo_paint(cr);
    cairo_restore(cr);
  };
  if (view.width <= 0 || view.height <= 0) {
    paintBackground();
    return;
  }
  cairo_scale(cr, pixelWidth / view.width, pixelHeight / view.height);
  cairo_translate(cr, -view.x, -view.y);
  // Under an opaque background over the whole frame (a scene's own) the frame's colour never
  // shows.
  bool covered = false;
  if (RasterCache::enabled()) {
    const Rect clip = deviceClip(cr);
    for (const auto& k : stage.children()) {
      if (coversClip(cr, *k, 4, clip)) {
        covered = true;
        break;
      }
    }
  }
  if (!covered) paintBackground();
  // The stage's own transform is its parent space's identity.
  drawContent(cr, stage, 1.0);
  // The device's own views lie above the whole display tree.
  NativeViewLayer::current().draw(cr, view, pixelWidth, pixelHeight);
}

}  // namespace

std::shared_ptr<BitmapData> Renderer::renderStage(const Stage& stage, Rect view, int pixelWidth, int pixelHeight,
                                                  uint32_t background) {
  return BitmapData::draw(pixelWidth, pixelHeight,
                          [&](cairo_t* cr) { paintStage(cr, stage, view, pixelWidth, pixelHeight, background); });
}

void Renderer::renderStageInto(std::shared_ptr<BitmapData>& frame, const Stage& stage, Rect view, int pixelWidth,
                               int pixelHeight, uint32_t background) {
  if (!frame || frame->width() != std::max(1, pixelWidth) || frame->height() != std::max(1, pixelHeight)) {
    frame = std::make_shared<BitmapData>(pixelWidth, pixelHeight);
  }
  // The opaque background covers the last frame wholly.
  frame->paintOver([&](cairo_t* cr) { paintStage(cr, stage, view, pixelWidth, pixelHeight, background); });
}

std::shared_ptr<BitmapData> Renderer::drawToBitmap(const DisplayObject& object, const Matrix& matrix, int width,
                                                   int height) {
  return BitmapData::draw(width, height, [&](cairo_t* cr) {
    RasterCache::beginPass();
    cairo_matrix_t cm{matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty};
    cairo_set_matrix(cr, &cm);
    // The object's own transform is left out: the matrix maps from its own space.
    if (!object.visible) return;
    const ColorTransform& ct = object.colorTransform;
    if (ct.isIdentity() && object.alpha >= 1) {
      drawContent(cr, object, 1.0);
    } else {
      cairo_push_group(cr);
      drawContent(cr, object, 1.0);
      cairo_pop_group_to_source(cr);
      cairo_paint_with_alpha(cr, object.alpha);
    }
  });
}

}  // namespace platform
