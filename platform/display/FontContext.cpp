#include "platform/display/FontContext.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <mutex>
#include <thread>

namespace platform {

namespace {

PangoContext* makeContext() {
  PangoFontMap* map = pango_cairo_font_map_new();
  PangoContext* c = pango_font_map_create_context(map);
  g_object_unref(map);  // the context holds it
  // One unit is one point: sizes in the game's units map straight onto Pango's.
  pango_cairo_context_set_resolution(c, 72.0);
  cairo_font_options_t* opts = cairo_font_options_create();
  cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(c, opts);
  cairo_font_options_destroy(opts);
  return c;
}

// Lays a line out in the game's face, so that the font configuration is read
// and the faces matched and loaded before a text needs them.
void warmUp(PangoContext* c) {
  PangoLayout* layout = pango_layout_new(c);
  pango_layout_set_markup(
      layout, "<span font_family=\"IPAPGothic,IPAPGothic,Noto Sans CJK JP,sans\" size=\"24576\">きのこ 123</span>", -1);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  g_object_unref(layout);
}

struct Fonts {
  std::mutex lock;
  std::thread worker;
  PangoContext* made = nullptr;  // written by the worker, read once it is joined
  PangoContext* context = nullptr;

  ~Fonts() {
    if (worker.joinable()) worker.join();
  }
};

Fonts& fonts() {
  static Fonts f;
  return f;
}

}  // namespace

void FontContext::prepareAhead() {
  Fonts& f = fonts();
  const std::lock_guard<std::mutex> hold(f.lock);
  if (f.context || f.worker.joinable()) return;
  f.worker = std::thread([&f] {
    PangoContext* c = makeContext();
    warmUp(c);
    f.made = c;
  });
}

PangoContext* FontContext::shared() {
  Fonts& f = fonts();
  const std::lock_guard<std::mutex> hold(f.lock);
  if (!f.context) {
    if (f.worker.joinable()) f.worker.join();
    f.context = f.made ? f.made : makeContext();
  }
  return f.context;
}

}  // namespace platform
