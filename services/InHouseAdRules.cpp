/*
 * Decides from titles and addresses alone how in-house ad pages are treated, and reads the hosts
 * from the settings on each call. Nothing is stored here, so the caller passes in the page's
 * state.
 */
#include "services/InHouseAdRules.h"

#include "platform/io/Settings.h"
#include "platform/native/WebView.h"

namespace mellowcap {

namespace {
// Found at a position after the text's first character.
bool afterStart(const std::string& text, const std::string& part) {
  const auto at = text.find(part);
  return at != std::string::npos && at > 0;
}
}  // namespace

std::string InHouseAdRules::adHost() { return platform::Settings::current().value("adHost", platform::WebView::kDefaultHost); }

std::string InHouseAdRules::clickTrackerFragment() {
  return platform::Settings::current().value("clickTrackerHost", "click.adnetwork.example");
}

std::string InHouseAdRules::pageUrl(const std::string& page) { return "https://" + adHost() + "/" + page; }

bool InHouseAdRules::pageFailed(const std::string& title) {
  if (title.empty()) return true;
  // "404 Not Found" fails through "Not" at position 4, although its "404" stands at position 0.
  return afterStart(title, "404") || afterStart(title, "Not") || afterStart(title, "ページが");
}

bool InHouseAdRules::opensOutside(const std::string& location, const std::string& target, const std::string& adUrl,
                                  const std::string& adUrlRam, int compFlg, const std::string& trackerFragment) {
  const auto cut = location.find("&xram=");
  // With "P&xram=7" the base is "P"; without the marker it is the whole location.
  const std::string base = cut != std::string::npos && cut > 0 ? location.substr(0, cut) : location;
  // Tested first, so a click-tracker link stays in the view whatever the page's state.
  if (!trackerFragment.empty() && afterStart(target, trackerFragment)) return false;
  return base == adUrl && location != target && base != target && compFlg == 1 && location == adUrlRam;
}

}  // namespace mellowcap
