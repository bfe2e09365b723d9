/*
 * Wraps the native mediation extension. Calls go out through call() or ask(), which both do
 * nothing without a context. Status events come back through onStatusEventHandler(), where
 * convertEvent() parses the text into a MaxEvent that goes to the listeners of its type. The
 * context is made in the constructor and dropped by dispose(), after which the object remains
 * usable but inert.
 */
#include "services/Max.h"

#include <fstream>
#include <regex>
#include <sstream>

#include "platform/ext/ExtensionContext.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/io/DeviceProfile.h"
#include "platform/io/Log.h"

namespace mellowcap {

namespace {
// The same id opens the context and finds the extension's folder.
constexpr const char* EXTENSION_ID = "jp.quillfen.Max";
constexpr const char* kLogTag = "Max";
constexpr const char* kDescriptor = "extension.xml";

// The keys of an event's text, in the order they are tested, with the field each one fills.
constexpr const char* kKeys[] = {"AdUnitID:", "AdNetworkName:", "Placement:", "CreativeId:", "ErrorCode:",
                                 "ErrorMessage:"};

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Blank text ends here, since substr() throws when it starts at npos. Past this point a last
  // non-blank character surely exists.
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}
}  // namespace

Max::Max() {
  if (!isSupported()) {
    platform::logInfo(kLogTag, "not iOS or Android: every call is ignored");
    return;
  }
  context_ = platform::ExtensionContext::create(EXTENSION_ID);
  // Creation can fail on a supported device too; the object then behaves as on an unsupported one.
  if (!context_) return;
  context_->addStatusListener(this, [this](const platform::ExtensionStatus& status) { onStatusEventHandler(status); });
  platform::logInfo(kLogTag, "extension version " + extensionVersion());
}

Max::~Max() { dispose(); }

bool Max::isSupported() {
  const std::string& maker = platform::DeviceProfile::current().manufacturer;
  // A substring match, so the manufacturer text may carry more than the platform's name.
  return maker.find("iOS") != std::string::npos || maker.find("Android") != std::string::npos;
}

std::string Max::extensionVersion() {
  const auto folder = platform::ExtensionRegistry::current().directory(EXTENSION_ID);
  if (!folder) return "";
  std::ifstream in(*folder + "/" + kDescriptor, std::ios::binary);
  if (!in) return "";
  std::ostringstream whole;
  whole << in.rdbuf();
  const std::string xml = whole.str();
  // A descriptor is an XML document: it opens with an element (after an optional declaration).
  const auto start = xml.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (start == std::string::npos || xml[start] != '<') return "";
  static const std::regex kVersion("<versionNumber>([^<]*)</versionNumber>");
  std::smatch match;
  if (!std::regex_search(xml, match, kVersion)) return "";
  return trim(match[1].str());
}

void Max::addEventListener(const std::string& type, Key owner, Listener listener) {
  for (Entry& entry : listeners_) {
    if (entry.type == type && entry.owner == owner) {
      // A second registration replaces the first in its old place, so the order in which listeners
      // run does not change.
      entry.listener = std::move(listener);
      return;
    }
  }
  listeners_.push_back({type, owner, std::move(listener)});
}

void Max::removeEventListener(const std::string& type, Key owner) {
  std::erase_if(listeners_, [&](const Entry& e) { return e.type == type && e.owner == owner; });
}

bool Max::hasEventListener(const std::string& type) const {
  for (const Entry& entry : listeners_) {
    if (entry.type == type) return true;
  }
  return false;
}

void Max::onStatusEventHandler(const platform::ExtensionStatus& status) {
  const std::unique_ptr<MaxEvent> event = convertEvent(status);
  if (!event) return;
  // A listener may remove listeners or dispose the wrapper: work on a copy and check each one
  // is still registered before it runs.
  std::vector<std::pair<Key, Listener>> due;
  for (const Entry& entry : listeners_) {
    // The listener is copied as well as its owner, so a function that removes itself is not
    // destroyed while it runs. Listeners added during the event do not hear it.
    if (entry.type == event->type()) due.emplace_back(entry.owner, entry.listener);
  }
  for (auto& [owner, listener] : due) {
    // A listener that disposed the wrapper ends the delivery for those after it.
    if (!context_) return;
    bool still = false;
    for (const Entry& entry : listeners_) still = still || (entry.type == event->type() && entry.owner == owner);
    if (still) listener(*event);
  }
}

std::unique_ptr<MaxEvent> Max::convertEvent(const platform::ExtensionStatus& status) {
  if (status.code.empty()) return nullptr;
  std::string fields[6];
  for (const std::string& piece : splitEventMessage(status.level)) {
    // The index ties each key to its field, so kKeys, this count and the constructor arguments
    // below must stay in the same order and number. "Placement:home" puts "home" into fields[2]. A
    // field whose key is absent stays empty, and a repeated key keeps the last value.
    for (int k = 0; k < 6; ++k) {
      const std::string key = kKeys[k];
      const auto at = piece.find(key);
      if (at != std::string::npos) fields[k] = piece.substr(0, at) + piece.substr(at + key.size());
    }
  }
  return std::make_unique<MaxEvent>(status.code, fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
}

std::vector<std::string> Max::splitEventMessage(const std::string& text) {
  static const std::regex kCommaWithBlanks("\\s*,\\s*");
  // Example: "a , b,," becomes "a,b,,", loses one end comma to give "a,b,", and splits into "a",
  // "b" and an empty piece. Empty text gives a single empty piece.
  std::string joined = std::regex_replace(text, kCommaWithBlanks, ",");
  if (!joined.empty() && joined.front() == ',') joined.erase(0, 1);
  if (!joined.empty() && joined.back() == ',') joined.pop_back();
  std::vector<std::string> pieces;
  size_t from = 0;
  while (true) {
    const auto comma = joined.find(',', from);
    if (comma == std::string::npos) {
      pieces.push_back(joined.substr(from));
      break;
    }
    pieces.push_back(joined.substr(from, comma - from));
    // Skips the whole run of commas, so "a,,b" gives two pieces with no empty one between them.
    from = joined.find_first_not_of(',', comma);
    if (from == std::string::npos) {
      pieces.emplace_back();
      break;
    }
  }
  return pieces;
}

void Max::call(const char* name, std::vector<platform::ExtensionValue> args) {
  if (context_) context_->call(name, args);
}

bool Max::ask(const char* name) {
  if (!context_) return false;
  const platform::ExtensionResult result = context_->call(name);
  // A failed call, or an answer of another type than Boolean, counts as false.
  const bool* answer = result.ok ? std::get_if<bool>(&result.value) : nullptr;
  return answer && *answer;
}

void Max::initialize(bool verboseLogging) { call("QLFMaxInitializeSdk", {verboseLogging}); }
bool Max::isInitializedSdk() { return ask("QLFMaxIsInitializedSdk"); }
bool Max::isMuted() { return ask("QLFMaxIsMuted"); }
void Max::mute() { call("QLFMaxMute"); }
void Max::unmute() { call("QLFMaxUnmute"); }
void Max::showMediationDebugger() { call("QLFMaxShowMediationDebugger"); }
void Max::enableCreativeDebugger() { call("QLFMaxEnableCreativeDebugger"); }
void Max::disableCreativeDebugger() { call("QLFMaxDisableCreativeDebugger"); }

void Max::initInterstitialAd(const std::string& adUnitId) { call("QLFMaxInitInterstitialAd", {adUnitId}); }
bool Max::isReadyInterstitialAd() { return ask("QLFMaxIsReadyInterstitialAd"); }
void Max::loadInterstitialAd() { call("QLFMaxLoadInterstitialAd"); }
// Goes through ask() and not call(), so the caller learns whether the extension accepted the
// request.
bool Max::showInterstitialAd() { return ask("QLFMaxShowInterstitialAd"); }

void Max::initRewardedAd(const std::string& adUnitId) { call("QLFMaxInitRewardedAd", {adUnitId}); }
bool Max::isReadyRewardedAd() { return ask("QLFMaxIsReadyRewardedAd"); }
void Max::loadRewardedAd() { call("QLFMaxLoadRewardedAd"); }
bool Max::showRewardedAd() { return ask("QLFMaxShowRewardedAd"); }

void Max::createBanner(const std::string& adUnitId, const MaxAdViewPosition& position) {
  call("QLFMaxCreateBanner", {adUnitId, position.getPosition()});
}
void Max::showBanner(const std::string& adUnitId) { call("QLFMaxShowBanner", {adUnitId}); }
void Max::hideBanner(const std::string& adUnitId) { call("QLFMaxHideBanner", {adUnitId}); }
void Max::destroyBanner(const std::string& adUnitId) { call("QLFMaxDestroyBanner", {adUnitId}); }

void Max::createMRec(const std::string& adUnitId) { call("QLFMaxCreateMRec", {adUnitId}); }
void Max::showMRec(const std::string& adUnitId, double width, int x, int y) {
  // The extension receives a plain list, so the order of unit, width, x and y carries their
  // meaning.
  call("QLFMaxShowMRec", {adUnitId, width, int64_t{x}, int64_t{y}});
}
void Max::hideMRec(const std::string& adUnitId) { call("QLFMaxHideMRec", {adUnitId}); }
void Max::destroyMRec(const std::string& adUnitId) { call("QLFMaxDestroyMRec", {adUnitId}); }

void Max::dispose() {
  // Makes a second call harmless, as when the destructor follows an explicit dispose().
  if (!context_) return;
  context_->removeStatusListener(this);
  context_->dispose();
  // This null is what hasContext(), call(), ask() and the delivery loop test. The entries in
  // listeners_ are kept.
  context_ = nullptr;
}

}  // namespace mellowcap
