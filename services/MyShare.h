#pragma once
#include <memory>
#include <string>

#include "platform/ext/ExtensionStatus.h"
#include "services/BaseClass.h"

namespace platform {
class BitmapData;
class ExtensionContext;
}  // namespace platform

namespace mellowcap {

class LifecycleControl;

// The system share sheet. The application is suspended while the sheet is up and resumed when
// it closes; a sheet that fails to open, or reports a failure, resumes it at once, so a failed
// share never leaves the game paused. The sheet's outcome changes nothing in the game.
class MyShare : public BaseClass {
 public:
  static constexpr const char* VERSION = "1.0.2";
  static constexpr const char* kExtensionId = "mellowcap.share";
  // The photo-sharing app's packages and the file the iOS path hands over.
  static constexpr const char* kInstagramAndroidPackage = "com.instagram.android";
  static constexpr const char* kInstagramIosPackage = "com.instagram.ios";
  static constexpr const char* kInstagramUti = "com.instagram.exclusivegram";
  static constexpr const char* kInstagramFile = "image.igo";

  // The keys are not used; the lifecycle is what the sheet suspends and resumes.
  explicit MyShare(LifecycleControl* lifecycle = nullptr, const std::string& iosKey = "",
                   const std::string& androidKey = "", bool enableDebugLog = false);
  ~MyShare() override;

  // Suspends the application and hands the message, the picture and the link to the sheet.
  // Nothing happens (and nothing is suspended) without a share sheet.
  void shareStrImage(const std::string& message, std::shared_ptr<const platform::BitmapData> image = nullptr,
                     const std::string& link = "");
  // The picture alone: no text, no suspend, no support test.
  void shareImage(std::shared_ptr<const platform::BitmapData> image);
  // iOS with the photo-sharing app installed: the picture as a quality-100 JPEG file handed to
  // that app. Nothing elsewhere.
  void shareInstagram(const platform::BitmapData& image);
  bool isSupported() const { return isSupportedPlatform; }
  bool isInstagram() const;
  // The game's title, the message and the store link, with the picture.
  void _send_for_image(const std::string& message, std::shared_ptr<const platform::BitmapData> image = nullptr);

  // Set by the lifecycle service from the application's settings.
  std::string appName;
  std::string shareUrl;

 private:
  void onStatus(const platform::ExtensionStatus& status);
  // Resumes the application once for a share that failed.
  void resumeAfterFailure();

  LifecycleControl* lifecycle_;
  std::shared_ptr<platform::ExtensionContext> context_;
};

}  // namespace mellowcap
