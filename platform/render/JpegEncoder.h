#pragma once
#include <string>

namespace platform {

class BitmapData;

// Encodes a picture as a baseline JPEG (libjpeg). Transparent pixels come out over white, as a
// photo app shows them. Empty bytes for an empty picture or a failed encode.
class JpegEncoder {
 public:
  static std::string encode(const BitmapData& picture, int quality);
};

}  // namespace platform
