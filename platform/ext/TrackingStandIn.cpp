/*
 * Plays the tracking permission prompt and hands out an advertising id that depends on the answer.
 * The status starts from a setting, gives way to a value kept in storage, and after that changes
 * only in `answer`, which saves it, closes the dialog and sends `statusChange`.
 * `requestAuthorization` reaches `answer` at once when a setting scripts it, or later from a
 * dialog button, so its result says nothing about the choice.
 */
#include "platform/ext/TrackingStandIn.h"

#include "platform/io/DeviceProfile.h"
#include "platform/io/Files.h"
#include "platform/io/Settings.h"
#include "platform/native/NativeView.h"
#include "platform/native/NativeViewLayer.h"

namespace platform {

namespace {
// Checks both sources of the status, since a setting or a kept file can hold any text.
bool knownStatus(const std::string& s) {
  return s == "notDetermined" || s == "authorized" || s == "denied" || s == "restricted";
}
}  // namespace

TrackingStandIn::TrackingStandIn() : ExtensionStandIn(kId) {
  status_ = Settings::current().value("trackingStatus", "notDetermined");
  if (!knownStatus(status_)) status_ = "notDetermined";
  if (auto files = Files::current()) {
    // The kept answer wins over the setting, so a choice made once holds in later runs. A failed
    // read or an unknown text leaves the setting's value in place.
    if (auto kept = files->readBytes(Files::Folder::Storage, kStatusFile); kept && knownStatus(kept.value)) {
      status_ = kept.value;
    }
  }
}

TrackingStandIn::~TrackingStandIn() {
  if (dialog_) NativeViewLayer::current().remove(dialog_);
}

ExtensionResult TrackingStandIn::respond(std::string_view name, const std::vector<ExtensionValue>& args) {
  if (name == "isSupported") return ExtensionResult::success(true);
  if (name == "getStatus") return ExtensionResult::success(status_);
  if (name == "requestAuthorization") {
    const std::string scripted = Settings::current().value("trackingAnswer");
    // Any other value leads to the dialog. A scripted answer also closes a dialog that is already
    // open, by way of `answer`.
    if (scripted == "allow" || scripted == "deny") {
      answer(scripted == "allow" ? "authorized" : "denied");
      return ExtensionResult::success();
    }
    // A second request adds no second dialog; the one answer then serves both with a single event.
    if (dialog_) return ExtensionResult::success();
    const DeviceProfile& device = DeviceProfile::current();
    // Laid out for a screen 640 wide: at 1280 the factor is 2, so the dialog is 1000 by 660 and
    // starts at x 140.
    const double u = device.screenResolutionX / 640.0;
    dialog_ = std::make_shared<NativeView>("trackingDialog");
    dialog_->width = 500 * u;
    dialog_->height = 330 * u;
    dialog_->x = (device.screenResolutionX - dialog_->width) / 2;
    dialog_->y = (device.screenResolutionY - dialog_->height) / 2;
    dialog_->fill = 0xF2F2F7;
    dialog_->textColor = 0x111111;
    dialog_->caption = "“Mellowcap” が他社の App や Web サイトを横断してあなたのアクティビティの追跡を許可しますか？";
    dialog_->lines = {"広告を あなたに あわせるために つかいます。"};
    dialog_->buttons.push_back({"deny", 20 * u, 240 * u, 220 * u, 70 * u, "App にトラッキングしないように要求",
                                [this] { answer("denied"); }, 0x8E8E93});
    dialog_->buttons.push_back({"allow", 260 * u, 240 * u, 220 * u, 70 * u, "許可", [this] { answer("authorized"); },
                                0x007AFF});
    NativeViewLayer::current().add(dialog_);
    return ExtensionResult::success();
  }
  if (name == "requestAdvertisingId") {
    if (Settings::current().value("advertisingIdError") == "1") {
      emitStatus({"idError", "the advertising id is not available"});
    } else {
      // Only the authorized status gets the id from the setting. The other statuses still get a
      // completion event, with the fixed id in its place.
      const std::string id =
          status_ == "authorized" ? Settings::current().value("advertisingId", "6D92078A-8246-4BA4-AE5B-76104861E7DC")
                                  : "00000000-0000-0000-0000-000000000000";
      emitStatus({"idCompletion", id});
    }
    return ExtensionResult::success();
  }
  return ExtensionStandIn::respond(name, args);
}

void TrackingStandIn::answer(const std::string& status) {
  status_ = status;
  if (auto files = Files::current()) files->writeBytes(Files::Folder::Storage, kStatusFile, status_);
  if (dialog_) {
    NativeViewLayer::current().remove(dialog_);
    dialog_.reset();
  }
  emitStatus({"statusChange", status_});
}

}  // namespace platform
