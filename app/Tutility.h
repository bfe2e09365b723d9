#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/BitmapData.h"

namespace platform {
class DisplayObject;
class Container;
}  // namespace platform

namespace mellowcap {

// Stateless display helpers used all over the game.
class Tutility {
 public:
  // Input on or off for the object itself and for everything below it. The switches of the
  // objects below are left alone, so switching back on restores each child's own switch.
  static void toEnabled(platform::DisplayObject* clip, bool enabled);
  static void toEnabled(const std::shared_ptr<platform::DisplayObject>& clip, bool enabled) {
    toEnabled(clip.get(), enabled);
  }

  // Stops the container (when it is a timeline clip) and every timeline clip below it, depth
  // first in child order. Stopping runs no frame script.
  static void _stopAllClips(platform::DisplayObject* container);
  static void _stopAllClips(const std::shared_ptr<platform::DisplayObject>& c) { _stopAllClips(c.get()); }

  // A uniform random integer from min to max, both included: min + trunc(u × (max − min + 1))
  // with u in [0, 1), computed in 64 bits. Reversed bounds follow the same formula.
  static int32_t getRandom(int32_t min, int32_t max);

  // Tints towards a colour given as "0x" and six hex digits (no number: black) by `amount`;
  // replaces the whole colour transform and makes the opacity full.
  static void changeColor(platform::DisplayObject* clip, const std::string& colour, double amount);
  static void changeColor(const std::shared_ptr<platform::DisplayObject>& clip, const std::string& colour,
                          double amount) {
    changeColor(clip.get(), colour, amount);
  }

  // Draws the clip as it looks now, in its own coordinates, into a new transparent picture of
  // width × scale by height × scale pixels whose top-left is the clip's point (x, y).
  static std::shared_ptr<platform::BitmapData> mcToBitmapData(const platform::DisplayObject& clip, double x, double y,
                                                              double width, double height, double scale);
};

}  // namespace mellowcap
