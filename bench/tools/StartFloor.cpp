// The floor under the game's cold start: a minimal program that draws one Japanese line with
// Cairo and Pango into a picture of the stage's size and writes it as a PNG.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>

int main(int argc, char** argv) {
  const char* out = argc > 1 ? argv[1] : "floor.png";
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1120);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.17, 0.10, 0.05);
  cairo_paint(cr);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("IPAPGothic 40");
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, "きのこを育てよう", -1);
  cairo_set_source_rgb(cr, 1, 0.95, 0.85);
  cairo_move_to(cr, 80, 520);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(surface, out) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) std::fprintf(stderr, "could not write %s\n", out);
  return ok ? 0 : 1;
}
