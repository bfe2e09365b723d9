/*
 * Hands text, pictures and links to the share extension and tells the lifecycle when to suspend
 * and resume. shareStrImage() and shareInstagram() deactivate it before their call. Activation
 * then comes from onStatus() on "closed" or "failed", or from the calling method when the call
 * itself fails. shareImage() does not deactivate anything.
 */
#include "services/MyShare.h"

#include <exception>

#include "platform/display/BitmapData.h"
#include "platform/ext/ExtensionContext.h"
#include "platform/io/DeviceProfile.h"
#include "platform/io/Files.h"
#include "platform/io/Settings.h"
#include "platform/render/JpegEncoder.h"
#include "services/LifecycleControl.h"

namespace mellowcap {

namespace {

using platform::ExtensionValue;

// A missing picture is sent as a default-constructed value, not as a null pointer of the picture
// type.
ExtensionValue pictureValue(std::shared_ptr<const platform::BitmapData> image) {
  if (!image) return ExtensionValue{};
  return ExtensionValue{std::move(image)};
}

bool isIosMaker() { return platform::DeviceProfile::current().manufacturer.find("iOS") != std::string::npos; }

}  // namespace

MyShare::MyShare(LifecycleControl* lifecycle, const std::string&, const std::string&, bool enableDebugLog)
    : BaseClass("MyShare", enableDebugLog), lifecycle_(lifecycle) {
  logInfo(std::string("version ") + VERSION);
  context_ = platform::ExtensionContext::create(kExtensionId);
  if (context_) context_->call("init");
  // A made-up failure stands in when there is no extension, so the one test below covers a missing
  // extension, a failed call and an answer that is no boolean.
  const auto supported = context_ ? context_->call("isSupported") : platform::ExtensionResult::failure("none");
  const bool* flag = supported.ok ? std::get_if<bool>(&supported.value) : nullptr;
  isSupportedPlatform = flag && *flag;
  if (!isSupportedPlatform) {
    logInfo("no share sheet on this device");
    return;
  }
  // context_ cannot be null here, since only a call made through it can have set the support flag.
  context_->addStatusListener(this, [this](const platform::ExtensionStatus& status) { onStatus(status); });
}

MyShare::~MyShare() {
  // This also runs on a device without support, where the constructor returned before adding a
  // listener.
  if (context_) context_->removeStatusListener(this);
}

void MyShare::onStatus(const platform::ExtensionStatus& status) {
  // The outcome alone does not resume the game; that waits for "closed".
  if (status.code == "completed" || status.code == "cancelled") {
    logInfo(status.code + " " + status.level);
  } else if (status.code == "failed") {
    logWarning(status.code + " " + status.level);
    resumeAfterFailure();
  } else if (status.code == "closed") {
    logInfo(status.code + " " + status.level);
    if (lifecycle_) lifecycle_->activate();
  }
}

void MyShare::resumeAfterFailure() {
  if (lifecycle_) lifecycle_->activate();
}

void MyShare::shareStrImage(const std::string& message, std::shared_ptr<const platform::BitmapData> image,
                            const std::string& link) {
  logDebug("share: message of " + std::to_string(message.size()) + " bytes, " +
           (image ? "a picture" : "no picture") + (link.empty() ? ", no link" : ", link " + link));
  if (!isSupportedPlatform || !context_) {
    logInfo("no share sheet on this device: nothing shared");
    return;
  }
  // Suspended before the call, because a status may be raised while the call is still running. A
  // "closed" handled before deactivate() would leave the game suspended.
  if (lifecycle_) lifecycle_->deactivate();
  platform::ExtensionResult result = platform::ExtensionResult::failure("not asked");
  // Exceptions become a failed result so that they reach the resume below; one that escaped would
  // leave the application deactivated.
  try {
    result = context_->call("share", {message, pictureValue(std::move(image)), link});
  } catch (const std::exception& e) {
    result = platform::ExtensionResult::failure(e.what());
  } catch (...) {
    result = platform::ExtensionResult::failure("the share sheet failed");
  }
  if (!result.ok) {
    // No sheet came up, so no "closed" will follow: the game runs on at once.
    logError("the share sheet did not open: " + result.error);
    resumeAfterFailure();
  }
}

void MyShare::shareImage(std::shared_ptr<const platform::BitmapData> image) {
  if (!context_) return;
  const auto result = context_->call("share", {std::string(), pictureValue(std::move(image)), std::string()});
  // Nothing was suspended for this call, so a failure is logged and needs no resume.
  if (!result.ok) logError("the share sheet did not open: " + result.error);
}

bool MyShare::isInstagram() const {
  if (!isIosMaker() || !context_) return false;
  const std::string scheme = platform::Settings::current().value("instagramScheme", "instagram://app");
  const auto answer = context_->call("isInstalled", {std::string(kInstagramAndroidPackage), scheme});
  // A failed query or an answer that is no boolean counts as not installed.
  const bool* installed = answer.ok ? std::get_if<bool>(&answer.value) : nullptr;
  return installed && *installed;
}

void MyShare::shareInstagram(const platform::BitmapData& image) {
  if (!isInstagram()) return;
  const auto files = platform::Files::current();
  if (!files) return;
  const std::string bytes = platform::JpegEncoder::encode(image, 100);
  // The empty test comes first, so a picture that could not be encoded never overwrites the file.
  if (bytes.empty() || files->writeBytes(platform::Files::Folder::Storage, kInstagramFile, bytes) !=
                           platform::FileError::None) {
    logError("the picture for the photo app could not be written");
    return;
  }
  const auto path = files->path(platform::Files::Folder::Storage, kInstagramFile);
  if (!path) return;
  const std::string nativePath = path.value;
  // Suspension waits until the file is written and its path is known, so the early returns above
  // have nothing to resume.
  if (lifecycle_) lifecycle_->deactivate();
  const auto result = context_->call("shareFile", {nativePath, std::string(), std::string(),
                                                   std::string(kInstagramIosPackage), std::string(kInstagramUti)});
  if (!result.ok) {
    logError("the photo app did not open: " + result.error);
    resumeAfterFailure();
  }
}

void MyShare::_send_for_image(const std::string& message, std::shared_ptr<const platform::BitmapData> image) {
  // The store link goes into the text and the separate link argument stays empty. With the title
  // "Game", the message "Hi" and the address "u", the text is the three lines "Game", "Hi" and
  // "App Link: u".
  shareStrImage(appName + "\n" + message + "\n" + "App Link: " + shareUrl, std::move(image));
}

}  // namespace mellowcap
