/*
 * Turns a picture's premultiplied pixels into JPEG bytes held in memory. Each row is flattened to
 * RGB in one reused buffer and handed to libjpeg, which grows its own output block. A libjpeg
 * error jumps back into the encoder, which then returns empty bytes.
 */
#include "platform/render/JpegEncoder.h"

#include <cairo.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/display/BitmapData.h"

namespace platform {

namespace {

struct ErrorExit {
  // Must stay the first member: onError casts libjpeg's pointer to it back to the whole struct.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// libjpeg requires this handler not to return, and its default one ends the process.
void onError(j_common_ptr info) {
  auto* error = reinterpret_cast<ErrorExit*>(info->err);
  std::longjmp(error->jump, 1);
}

// One row of premultiplied ARGB32 as RGB over white.
void toRgb(const unsigned char* row, int width, std::vector<unsigned char>& out) {
  for (int x = 0; x < width; ++x) {
    uint32_t pixel;
    // Copied into an integer, the pixel is in native byte order, as Cairo stores it, so the shifts
    // hold on any machine.
    std::copy(row + x * 4, row + x * 4 + 4, reinterpret_cast<unsigned char*>(&pixel));
    const unsigned alpha = pixel >> 24;
    const unsigned channel[3] = {(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF};
    // Red 128 at alpha 128 gives 128 + 127 = 255, and its green and blue 0 + 127 = 127.
    for (int c = 0; c < 3; ++c) {
      // Premultiplied: colour + white × (1 − alpha).
      out[x * 3 + c] = static_cast<unsigned char>(std::min(255u, channel[c] + (255 - alpha)));
    }
  }
}

}  // namespace

std::string JpegEncoder::encode(const BitmapData& picture, int quality) {
  const int width = picture.width();
  const int height = picture.height();
  cairo_surface_t* surface = picture.surface();
  if (width <= 0 || height <= 0 || !surface) return {};
  cairo_surface_flush(surface);
  const unsigned char* pixels = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  if (!pixels) return {};

  jpeg_compress_struct info{};
  ErrorExit error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = onError;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Built before setjmp, so a jump back skips no destructor.
  std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return {};
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Reads the input colour space set above and resets the tables, so the quality must follow it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    toRgb(pixels + static_cast<size_t>(info.next_scanline) * stride, width, row);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  // Writes out the last bytes and settles buffer and size, which are read only after it.
  jpeg_finish_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

}  // namespace platform
