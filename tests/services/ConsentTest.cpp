#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Main.h"
#include "app/MainShori.h"
#include "app/SceneController.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/TrackingStandIn.h"
#include "platform/io/Settings.h"
#include "platform/native/NativeViewLayer.h"
#include "services/AdManager.h"
#include "services/ConsentPop.h"
#include "services/MyOptIn.h"
#include "store/MySqlLite.h"
#include "support/AppRig.h"

namespace mellowcap {
namespace {

using testing::AppRig;

// A run with the tracking extension, on a device and with a tracking status of the case's.
struct ConsentRun {
  ConsentRun(platform::DeviceProfile device, const std::string& status) : rig(std::move(device)) {
    platform::Settings::current().values["trackingStatus"] = status;
    tracking = std::make_shared<platform::TrackingStandIn>();
    platform::ExtensionRegistry::current().install(tracking);
    rig.start();
    rig.runUntilStarted();
  }
  ~ConsentRun() {
    rig.main.reset();
    platform::ExtensionRegistry::current().uninstall(platform::TrackingStandIn::kId);
    platform::NativeViewLayer::current().reset();
  }
  MyOptIn& optIn() { return *MainShori::instance()->optIn; }
  int stored(const char* key) { return rig.main->so->data.get(key).toInt(); }
  bool storedAtAll(const char* key) { return rig.main->so->data.has(key); }

  AppRig rig;
  std::shared_ptr<platform::TrackingStandIn> tracking;
};

TEST(Consent, WhenTheTrackingRequestComes) {
  const struct {
    const char* name;
    platform::DeviceProfile device;
    const char* status;
    bool pending;
  } cases[] = {
      {"fresh iOS 14.5", platform::DeviceProfile::ios(), "notDetermined", true},
      {"iOS with the status decided", platform::DeviceProfile::ios(), "denied", false},
      {"Android", platform::DeviceProfile::android(), "notDetermined", false},
      {"desktop", platform::DeviceProfile::desktop(), "notDetermined", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConsentRun run(c.device, c.status);
    EXPECT_EQ(run.optIn().shouldShowOptInDialogs(), c.pending);
    // The id arrives at once unless the request waits; the ad hub has it then.
    EXPECT_EQ(run.optIn().hasIDFA(), !c.pending);
    EXPECT_EQ(run.tracking->callCount("requestAdvertisingId"), c.pending ? 0u : 1u);
    // Decided before the first start: the question is never asked and never stored.
    EXPECT_FALSE(run.storedAtAll("idfaauthorized"));
  }
}

TEST(Consent, TheAnswerFetchesTheIdAndOpensTheConsentDialog) {
  ConsentRun run(platform::DeviceProfile::ios(), "notDetermined");
  ASSERT_TRUE(run.optIn().shouldShowOptInDialogs());
  // Pending: the title asked for no dialog. Leaving the title shows the request.
  EXPECT_EQ(run.optIn().consentDialog(), nullptr);
  run.optIn().showOptInDialogs();
  EXPECT_TRUE(run.optIn().dialogDisplayed);
  EXPECT_FALSE(run.optIn().shouldShowOptInDialogs());
  ASSERT_TRUE(run.tracking->dialogShowing());
  EXPECT_TRUE(platform::NativeViewLayer::current().tap("trackingDialog.deny"));
  run.rig.frames(2);
  // A denial counts as an answer like any other.
  EXPECT_EQ(run.stored("idfaauthorized"), 1);
  EXPECT_TRUE(run.optIn().hasIDFA());
  EXPECT_FALSE(run.optIn().hasValidIDFA());  // the all-zero id
  ASSERT_NE(run.optIn().consentDialog(), nullptr);
  EXPECT_TRUE(run.optIn().consentDialog()->isShown());
  // The next platform resume shows no return interstitial and clears the mark.
  MainShori::instance()->deactivate(false);
  MainShori::instance()->activate(false);
  EXPECT_FALSE(run.optIn().dialogDisplayed);
}

TEST(Consent, AgreeShowsTheBannerAndASecondAskMakesNoSecondDialog) {
  ConsentRun run(platform::DeviceProfile::android(), "notDetermined");
  // The title opened the dialog; asking again keeps that one.
  ConsentPop* first = run.optIn().consentDialog();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(run.optIn().showConsentDialog());
  EXPECT_EQ(run.optIn().consentDialog(), first);
  int dialogs = 0;
  for (const auto& child : run.rig.main->children()) dialogs += dynamic_cast<ConsentPop*>(child.get()) != nullptr;
  EXPECT_EQ(dialogs, 1);
  ASSERT_TRUE(run.rig.driver->tap("agreeButton"));
  EXPECT_EQ(run.stored("consentAccepted"), 1);
  EXPECT_TRUE(run.rig.main->adManager->isShownFooter());
  EXPECT_EQ(run.optIn().consentDialog(), nullptr);
  EXPECT_FALSE(run.rig.driver->tap("agreeButton"));
  // Accepted (as text after a restart too): never again.
  run.rig.main->so->data.set("consentAccepted", Value(std::string("1")));
  EXPECT_FALSE(run.optIn().showConsentDialog());
}

TEST(Consent, DisagreeQuitsAndGoesBackToTheTitle) {
  ConsentRun run(platform::DeviceProfile::android(), "notDetermined");
  ASSERT_TRUE(run.rig.driver->tap("disagreeButton"));
  EXPECT_TRUE(run.rig.runtime->appEvents().quitRequested());
  EXPECT_EQ(run.stored("consentAccepted"), 0);
  EXPECT_TRUE(run.rig.main->so->data.has("consentAccepted"));
  EXPECT_TRUE(run.rig.controller().isChanging());
  // Where the platform does not quit, the title opens the dialog again.
  run.rig.runUntilStarted(400);
  ASSERT_NE(run.optIn().consentDialog(), nullptr);
  EXPECT_TRUE(run.optIn().consentDialog()->isShown());
}

}  // namespace
}  // namespace mellowcap
