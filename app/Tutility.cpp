/*
 * Helpers that change or read the display objects handed to them, plus one random draw from the
 * shared source; they keep no state of their own. Work on a whole subtree depends on a cast to
 * Container, and a null clip pointer is passed over.
 */
#include "app/Tutility.h"

#include <charconv>
#include <cmath>

#include "platform/display/Clip.h"
#include "platform/events/RandomSource.h"
#include "platform/render/Renderer.h"

namespace mellowcap {

void Tutility::toEnabled(platform::DisplayObject* clip, bool enabled) {
  if (!clip) return;
  clip->mouseEnabled = enabled;
  if (auto* c = dynamic_cast<platform::Container*>(clip)) c->mouseChildren = enabled;
}

void Tutility::_stopAllClips(platform::DisplayObject* container) {
  auto* c = dynamic_cast<platform::Container*>(container);
  // A leaf ends the recursion here, and so does null, because dynamic_cast of null gives null.
  if (!c) return;
  if (auto* clip = dynamic_cast<platform::Clip*>(c)) clip->stop();
  for (const auto& child : c->children()) _stopAllClips(child.get());
}

int32_t Tutility::getRandom(int32_t min, int32_t max) {
  const double u = platform::RandomSource::shared().nextDouble();
  // For 1 to 6 the span is 6, and u = 0.5 gives 1 + 3 = 4. The span of the full int32_t range
  // would overflow 32 bits.
  const int64_t span = static_cast<int64_t>(max) - static_cast<int64_t>(min) + 1;
  return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(std::trunc(u * static_cast<double>(span))));
}

void Tutility::changeColor(platform::DisplayObject* clip, const std::string& colour, double amount) {
  if (!clip) return;
  std::string digits = colour;
  if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits = digits.substr(2);
  uint32_t c = 0;
  // from_chars accepts no 0x prefix, hence the cut above.
  if (digits.empty() || std::from_chars(digits.data(), digits.data() + digits.size(), c, 16).ec != std::errc()) c = 0;
  platform::ColorTransform t;
  // At amount 0.25 a red of 200 tinted towards 0xFF0000 becomes 200 × 0.75 + 255 × 0.25 = 213.75.
  t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 1 - amount;
  t.redOffset = ((c >> 16) & 0xff) * amount;
  t.greenOffset = ((c >> 8) & 0xff) * amount;
  t.blueOffset = (c & 0xff) * amount;
  t.alphaMultiplier = 1;
  t.alphaOffset = 0;
  clip->colorTransform = t;
}

std::shared_ptr<platform::BitmapData> Tutility::mcToBitmapData(const platform::DisplayObject& clip, double x, double y,
                                                               double width, double height, double scale) {
  // The cast drops fractions: 33 × 0.5 gives 16 pixels.
  const int w = static_cast<int>(width * scale);
  const int h = static_cast<int>(height * scale);
  const platform::Matrix m = platform::Matrix::scale(scale, scale) * platform::Matrix::translate(-x, -y);
  return platform::Renderer::drawToBitmap(clip, m, w, h);
}

}  // namespace mellowcap
