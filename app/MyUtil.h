#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Geometry.h"

namespace platform {
class DisplayObject;
}

namespace mellowcap {

// Static helpers shared by the framework, the save store, the scenes and the popups.
// Grouped by what they work on; each group keeps to its own section of this class.
class MyUtil {
 public:
  MyUtil() = delete;

  // ---- text --------------------------------------------------------------------------------

  // Removes the runs of blanks (U+0020), LF and CR at both ends; tabs and other white space stay.
  static std::string trim(std::string_view text);

  // The grid parser of the data files. The text is trimmed and split at every CR into lines; the
  // first empty line ends the table. Line n lands at row firstRow + n: trimmed, split at every
  // separator, its cells going to the columns from firstColumn on, up to the first empty cell,
  // which ends the row. Rows below firstRow are empty; columns below firstColumn hold "".
  // A line of blanks only, or one that starts with the separator, gives a row without cells.
  static std::vector<std::vector<std::string>> textFieldToArrayArray(const std::string& text,
                                                                     std::string_view separator,
                                                                     int firstRow = 1,
                                                                     int firstColumn = 1);

  // ---- numbers -----------------------------------------------------------------------------

  // A cell or other text read as a number, whatever the locale: decimal integers and the
  // exponent form "2.98E+16" are read; blanks around are ignored; anything else reads 0.
  static double toNumber(std::string_view text);
  // toNumber with the fraction cut toward zero, held within the int range.
  static int toInt(std::string_view text);

  // The value's decimal text with its whole digits grouped by three: 1000 gives "1,000",
  // -1000 "-1,000", 999 "999".
  static std::string numberFormat(double value);

  // ---- time --------------------------------------------------------------------------------

  // Milliseconds from `previousMs` (milliseconds since 1970) to the clock's present time:
  // 0 for a stamp below 0 and for one in the future (a clock set back).
  static double getElapsedTime(double previousMs);

  // ---- display ---------------------------------------------------------------------------

  // The stage coordinates of the object's own origin, through every ancestor's transform.
  static platform::Point getGlobalPoint(const platform::DisplayObject& object);
  // A uniform random integer from min to max, both included (the same rule as
  // Tutility::getRandom).
  static int32_t xGetRandom(int32_t min, int32_t max);

  // ---- store page --------------------------------------------------------------------------

  // Settings that hold the two store pages, with the addresses used when they are not set.
  static constexpr const char* kIosStoreUrlKey = "iosStoreUrl";
  static constexpr const char* kAndroidStoreUrlKey = "androidStoreUrl";
  static constexpr const char* kDefaultIosStoreUrl = "https://apps.apple.com/app/mellowcap/id1000000154";
  static constexpr const char* kDefaultAndroidStoreUrl =
      "https://play.google.com/store/apps/details?id=jp.quillfen.mellowcap";

  // The game's page in the app store of the running platform: the iOS page when the device's
  // manufacturer string contains "iOS", else the Android page.
  static std::string getShareUrl();
};

}  // namespace mellowcap
