#include "platform/display/PngEncoder.h"

#include <cairo.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/display/BitmapData.h"

namespace platform {

namespace {

void putBigEndian(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// One chunk: its length, type, data and the CRC of type and data.
void putChunk(std::string& out, const char type[4], const unsigned char* data, size_t size) {
  putBigEndian(out, static_cast<uint32_t>(size));
  const size_t typeAt = out.size();
  out.append(type, 4);
  out.append(reinterpret_cast<const char*>(data), size);
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out.data() + typeAt), static_cast<uInt>(size + 4));
  putBigEndian(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::string PngEncoder::encode(const BitmapData& picture) {
  cairo_surface_t* surface = picture.surface();
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int w = picture.width(), h = picture.height(), stride = cairo_image_surface_get_stride(surface);
  if (!data || w <= 0 || h <= 0) return {};

  // Each row: the "Sub" filter byte, then RGBA bytes less the pixel to the left.
  const size_t rowBytes = 1 + static_cast<size_t>(w) * 4;
  std::vector<unsigned char> raw(rowBytes * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    unsigned char* row = raw.data() + static_cast<size_t>(y) * rowBytes;
    row[0] = 1;
    unsigned char left[4] = {0, 0, 0, 0};
    for (int x = 0; x < w; ++x) {
      const uint32_t p = src[x];
      const uint32_t a = p >> 24;
      unsigned char rgba[4] = {0, 0, 0, 0};
      if (a == 255) {
        rgba[0] = static_cast<unsigned char>(p >> 16);
        rgba[1] = static_cast<unsigned char>(p >> 8);
        rgba[2] = static_cast<unsigned char>(p);
        rgba[3] = 255;
      } else if (a != 0) {
        auto un = [a](uint32_t c) { return static_cast<unsigned char>((c * 255 + a / 2) / a); };
        rgba[0] = un((p >> 16) & 0xff);
        rgba[1] = un((p >> 8) & 0xff);
        rgba[2] = un(p & 0xff);
        rgba[3] = static_cast<unsigned char>(a);
      }
      for (int c = 0; c < 4; ++c) {
        row[1 + x * 4 + c] = static_cast<unsigned char>(rgba[c] - left[c]);
        left[c] = rgba[c];
      }
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK) return {};

  std::string out("\x89PNG\r\n\x1a\n", 8);
  unsigned char header[13];
  const uint32_t dims[2] = {static_cast<uint32_t>(w), static_cast<uint32_t>(h)};
  for (int i = 0; i < 2; ++i) {
    for (int b = 0; b < 4; ++b) header[i * 4 + b] = static_cast<unsigned char>(dims[i] >> (24 - 8 * b));
  }
  header[8] = 8;    // bits per channel
  header[9] = 6;    // RGBA
  header[10] = 0;   // deflate
  header[11] = 0;   // the standard filters
  header[12] = 0;   // not interlaced
  putChunk(out, "IHDR", header, sizeof header);
  putChunk(out, "IDAT", packed.data(), packedSize);
  putChunk(out, "IEND", nullptr, 0);
  return out;
}

bool PngEncoder::write(const BitmapData& picture, const std::string& path) {
  const std::string bytes = encode(picture);
  if (bytes.empty()) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && written;
}

}  // namespace platform
