// Compares two PNG pictures pixel by pixel: prints how many pixels differ and by how much at
// most in any channel. Exit status 0 when no channel differs by more than the tolerance
// (`--tolerance N`, 0 by default), 1 otherwise, 2 when a file is missing or the sizes differ.
// `--out FILE.png` writes the differing pixels in red over a faint copy of the first picture.
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: png_diff A.png B.png [--tolerance N]\n");
    return 2;
  }
  int tolerance = 0;
  const char* out = nullptr;
  for (int i = 3; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--tolerance") == 0) tolerance = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
  }
  cairo_surface_t* a = cairo_image_surface_create_from_png(argv[1]);
  cairo_surface_t* b = cairo_image_surface_create_from_png(argv[2]);
  int rc = 0;
  if (cairo_surface_status(a) != CAIRO_STATUS_SUCCESS || cairo_surface_status(b) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "could not read both pictures\n");
    rc = 2;
  } else if (cairo_image_surface_get_width(a) != cairo_image_surface_get_width(b) ||
             cairo_image_surface_get_height(a) != cairo_image_surface_get_height(b)) {
    std::fprintf(stderr, "the sizes differ\n");
    rc = 2;
  } else {
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    const int sa = cairo_image_surface_get_stride(a), sb = cairo_image_surface_get_stride(b);
    const unsigned char* da = cairo_image_surface_get_data(a);
    const unsigned char* db = cairo_image_surface_get_data(b);
    long differing = 0;
    int worst = 0;
    cairo_surface_t* marks = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    unsigned char* dm = cairo_image_surface_get_data(marks);
    const int sm = cairo_image_surface_get_stride(marks);
    for (int y = 0; y < h; ++y) {
      const auto* ra = reinterpret_cast<const uint32_t*>(da + y * sa);
      const auto* rb = reinterpret_cast<const uint32_t*>(db + y * sb);
      for (int x = 0; x < w; ++x) {
        int most = 0;
        for (int shift = 0; shift < 32; shift += 8) {
          most = std::max(most, std::abs(static_cast<int>((ra[x] >> shift) & 0xff) - static_cast<int>((rb[x] >> shift) & 0xff)));
        }
        if (most > 0) ++differing;
        worst = std::max(worst, most);
        const uint32_t faint = 0xff000000u | (((ra[x] >> 18) & 0x3f) << 16) | (((ra[x] >> 10) & 0x3f) << 8) | ((ra[x] >> 2) & 0x3f);
        const uint32_t mark = 0xff000000u | (static_cast<uint32_t>(std::min(255, 64 + most * 4)) << 16);
        reinterpret_cast<uint32_t*>(dm + y * sm)[x] = most > tolerance ? mark : faint;
      }
    }
    cairo_surface_mark_dirty(marks);
    if (out) cairo_surface_write_to_png(marks, out);
    cairo_surface_destroy(marks);
    std::printf("%ld of %ld pixels differ, at most by %d\n", differing, static_cast<long>(w) * h, worst);
    rc = worst > tolerance ? 1 : 0;
  }
  cairo_surface_destroy(a);
  cairo_surface_destroy(b);
  return rc;
}
