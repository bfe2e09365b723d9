/*
 * Checks PngEncoder from two sides. Each picture is painted once into a BitmapData, written by our
 * encoder and by Cairo, and both files are read back through Cairo and compared byte by byte. The
 * encoded bytes are then opened directly, and zlib unpacks the compressed rows, which proves their
 * length and checksum without relying on a PNG reader.
 */
#include <gtest/gtest.h>

#include <cairo.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/PngEncoder.h"

namespace platform {
namespace {

// The pixels a PNG file reads back as, through Cairo's reader.
std::string readBack(const std::string& path, int& w, int& h) {
  // Cairo returns a surface object even on failure, so the status tells whether it holds a
  // picture. A file that cannot be read gives 0 by 0 and an empty string.
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  std::string pixels;
  w = h = 0;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    w = cairo_image_surface_get_width(s);
    h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Only w * 4 bytes of each row are taken, because the stride may include padding whose content
    // means nothing.
    for (int y = 0; y < h; ++y) pixels.append(reinterpret_cast<const char*>(data + y * stride), w * 4);
  }
  cairo_surface_destroy(s);
  return pixels;
}

struct PictureCase {
  const char* name;
  int width, height;
  std::function<void(cairo_t*)> paint;
};

// Our writer's file reads back as the very pixels Cairo's own writer's file does: opaque and
// translucent colours, fully transparent pixels, odd sizes.
TEST(PngEncoder, ReadsBackAsTheSamePixelsAsCairosOwnWriter) {
  const PictureCase cases[] = {
      {"opaque gradient", 64, 48, [](cairo_t* cr) {
         cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 64, 48);
         cairo_pattern_add_color_stop_rgb(p, 0, 0.9, 0.2, 0.1);
         cairo_pattern_add_color_stop_rgb(p, 1, 0.1, 0.4, 0.95);
         cairo_set_source(cr, p);
         cairo_paint(cr);
         // The context holds its own reference to the source, so the pattern can be released here.
         cairo_pattern_destroy(p);
       }},
      {"translucent shapes over nothing", 37, 29, [](cairo_t* cr) {
         for (int i = 0; i < 6; ++i) {
           // Alpha runs from 0.004, about 1 of 255, to 0.954. At the low end premultiplied colours
           // keep the least detail, so differences in rounding would show there.
           cairo_set_source_rgba(cr, 0.2 * i, 1 - 0.15 * i, 0.5, 0.004 + i * 0.19);
           cairo_arc(cr, 6 * i + 3, 14, 9, 0, 6.3);
           cairo_fill(cr);
         }
       }},
      {"one pixel", 1, 1, [](cairo_t* cr) {
         cairo_set_source_rgba(cr, 0.3, 0.6, 0.9, 0.5);
         cairo_paint(cr);
       }},
      {"empty", 5, 3, [](cairo_t*) {}},
      // Large enough to be deflated in bands.
      {"stage-sized scene", 640, 1121, [](cairo_t* cr) {
         cairo_pattern_t* p = cairo_pattern_create_radial(320, 500, 0, 320, 500, 700);
         cairo_pattern_add_color_stop_rgb(p, 0, 0.54, 0.35, 0.22);
         cairo_pattern_add_color_stop_rgb(p, 1, 0.29, 0.17, 0.09);
         cairo_set_source(cr, p);
         cairo_paint(cr);
         cairo_pattern_destroy(p);
         for (int i = 0; i < 40; ++i) {
           cairo_set_source_rgba(cr, 0.02 * i, 0.9 - 0.02 * i, 0.4, 0.3 + 0.015 * i);
           cairo_arc(cr, 16 * i, 28 * i, 60, 0, 6.3);
           cairo_fill(cr);
         }
       }},
  };
  const auto dir = std::filesystem::temp_directory_path() / "mellowcap-png-test";
  std::filesystem::create_directories(dir);
  for (const auto& c : cases) {
    auto picture = BitmapData::draw(c.width, c.height, c.paint);
    const std::string ours = (dir / "ours.png").string(), cairos = (dir / "cairo.png").string();
    ASSERT_TRUE(PngEncoder::write(*picture, ours)) << c.name;
    ASSERT_EQ(cairo_surface_write_to_png(picture->surface(), cairos.c_str()), CAIRO_STATUS_SUCCESS) << c.name;
    int w1, h1, w2, h2;
    const std::string a = readBack(ours, w1, h1), b = readBack(cairos, w2, h2);
    EXPECT_EQ(w1, c.width) << c.name;
    EXPECT_EQ(h1, c.height) << c.name;
    EXPECT_EQ(w1, w2) << c.name;
    EXPECT_EQ(h1, h2) << c.name;
    // Comparing with == keeps a failure from printing both strings, nearly 2.9 million bytes each
    // for the largest picture.
    EXPECT_TRUE(a == b) << c.name << ": the pixels read back differ";
    // The compressed rows are one whole zlib stream whose checksum holds.
    const std::string png = PngEncoder::encode(*picture);
    const size_t at = png.find("IDAT");
    ASSERT_NE(at, std::string::npos) << c.name;
    uint32_t length = 0;
    // A PNG chunk is a four-byte big-endian length, a four-byte type, then the data, so the length
    // sits just before "IDAT". Bytes 0, 0, 1, 2 give 258. The cast stops bytes of 0x80 and up from
    // turning negative.
    for (int i = 0; i < 4; ++i) length = length << 8 | static_cast<unsigned char>(png[at - 4 + i]);
    // Each row is one filter byte plus four bytes per pixel: 5 by 3 gives (1 + 20) * 3 = 63.
    std::vector<unsigned char> rows((1 + static_cast<size_t>(c.width) * 4) * c.height);
    uLongf size = rows.size();
    // size goes in as the room available and comes out as the bytes written. Z_OK needs a complete
    // stream, so all rows must lie in this first IDAT chunk.
    EXPECT_EQ(uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(png.data() + at + 4), length), Z_OK) << c.name;
    EXPECT_EQ(size, rows.size()) << c.name;
  }
  std::filesystem::remove_all(dir);
}

TEST(PngEncoder, AnUnwritablePathIsAFailure) {
  auto picture = BitmapData::draw(4, 4, [](cairo_t*) {});
  // The folder does not exist, so the file cannot be opened, and write must report that by
  // returning false.
  EXPECT_FALSE(PngEncoder::write(*picture, "/nonexistent-folder/x.png"));
}

}  // namespace
}  // namespace platform
