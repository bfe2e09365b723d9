#pragma once
#include <string>

namespace platform {

class BitmapData;

// Writes a picture as an 8-bit RGBA PNG, its colours un-premultiplied as every PNG reader expects
// (the same pixels Cairo's own writer gives), compressed for speed: screenshots are written by
// every headless run that asks for one, and by the window on request.
class PngEncoder {
 public:
  // The PNG file's bytes; empty for a picture without pixels.
  static std::string encode(const BitmapData& picture);
  static bool write(const BitmapData& picture, const std::string& path);
};

}  // namespace platform
