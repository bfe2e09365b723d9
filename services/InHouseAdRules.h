#pragma once
#include <string>

namespace mellowcap {

// The rules the maker's own ads share: when a loaded page counts as failed, and which links
// leave the ad for the system browser.
class InHouseAdRules {
 public:
  // The in-house ad host and the outside network's click-tracking host fragment (settings).
  static std::string adHost();
  static std::string clickTrackerFragment();
  // A secure address of a page directly under the ad host's root.
  static std::string pageUrl(const std::string& page);

  // The page failed: its title is empty, or the first "404", "Not" or "ページが" in it stands
  // after its first character (a marker at the very start does not count).
  static bool pageFailed(const std::string& title);

  // A link from location L to target T opens in the system browser (the view stays): the view
  // shows the ad's own loaded page (L cut before "&xram=" is the ad's address, L is the address
  // last asked for), T is another address, and T does not go through the click tracker.
  static bool opensOutside(const std::string& location, const std::string& target, const std::string& adUrl,
                           const std::string& adUrlRam, int compFlg, const std::string& trackerFragment);
};

}  // namespace mellowcap
