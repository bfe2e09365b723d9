#include "platform/display/PngEncoder.h"

#include <cairo.h>
#include <zlib.h>

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>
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

// Rows [first, end) of the picture as PNG scanlines: the "Sub" filter byte, then RGBA bytes
// less the pixel to the left.
void filterRows(const unsigned char* data, int stride, int w, int first, int end, unsigned char* raw) {
  const size_t rowBytes = 1 + static_cast<size_t>(w) * 4;
  for (int y = first; y < end; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    unsigned char* row = raw + static_cast<size_t>(y - first) * rowBytes;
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
}

// One band of rows, filtered and deflated on its own: a raw deflate stream that ends on a byte
// boundary (the last band's with the final block), and the Adler-32 of its bytes.
struct Band {
  int first = 0, end = 0;
  bool last = false;
  std::unique_ptr<unsigned char[]> packed;
  size_t packedSize = 0;
  uLong adler = 1;
  uLong rawSize = 0;
  bool ok = false;

  void make(const unsigned char* data, int stride, int w) {
    // Every byte of both buffers is written before it is read: they are not cleared first.
    rawSize = static_cast<uLong>((1 + static_cast<size_t>(w) * 4) * static_cast<size_t>(end - first));
    const auto raw = std::make_unique_for_overwrite<unsigned char[]>(rawSize);
    filterRows(data, stride, w, first, end, raw.get());
    adler = adler32(1L, raw.get(), static_cast<uInt>(rawSize));
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    const uLong room = deflateBound(&z, rawSize) + 16;
    packed = std::make_unique_for_overwrite<unsigned char[]>(room);
    z.next_in = raw.get();
    z.avail_in = static_cast<uInt>(rawSize);
    z.next_out = packed.get();
    z.avail_out = static_cast<uInt>(room);
    ok = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH) == (last ? Z_STREAM_END : Z_OK) && z.avail_in == 0;
    packedSize = z.total_out;
    deflateEnd(&z);
  }
};

// Pictures this large are deflated in bands side by side: a screenshot is written in the time
// of a fraction of it.
constexpr long kBandedPixels = 256 * 1024;
constexpr int kMaxBands = 4;

}  // namespace

std::string PngEncoder::encode(const BitmapData& picture) {
  cairo_surface_t* surface = picture.surface();
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int w = picture.width(), h = picture.height(), stride = cairo_image_surface_get_stride(surface);
  if (!data || w <= 0 || h <= 0) return {};

  // The zlib stream: its header, the bands' deflate streams one after the other, and the
  // Adler-32 of all the rows.
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  const int bands = static_cast<long>(w) * h < kBandedPixels ? 1 : std::min<int>({kMaxBands, static_cast<int>(threads), h});
  std::vector<Band> parts(static_cast<size_t>(bands));
  for (int i = 0; i < bands; ++i) {
    parts[i].first = h * i / bands;
    parts[i].end = h * (i + 1) / bands;
    parts[i].last = i == bands - 1;
  }
  std::vector<std::thread> workers;
  for (size_t i = 1; i < parts.size(); ++i) workers.emplace_back([&, i] { parts[i].make(data, stride, w); });
  parts[0].make(data, stride, w);
  for (auto& t : workers) t.join();
  std::vector<unsigned char> packed{0x78, 0x01};
  uLong adler = 1;
  for (const Band& b : parts) {
    if (!b.ok) return {};
    packed.insert(packed.end(), b.packed.get(), b.packed.get() + b.packedSize);
    adler = adler32_combine(adler, b.adler, static_cast<z_off_t>(b.rawSize));
  }
  for (int shift = 24; shift >= 0; shift -= 8) packed.push_back(static_cast<unsigned char>((adler >> shift) & 0xff));
  const size_t packedSize = packed.size();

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
