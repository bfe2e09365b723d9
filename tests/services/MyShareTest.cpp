#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/events/Clock.h"
#include "platform/events/FrameLoop.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ShareStandIn.h"
#include "platform/io/DeviceProfile.h"
#include "platform/io/Files.h"
#include "platform/io/Log.h"
#include "platform/io/Settings.h"
#include "services/LifecycleControl.h"
#include "services/MyShare.h"

namespace mellowcap {
namespace {

namespace fs = std::filesystem;

// The lifecycle as the share sheet sees it: suspended or running, and how often a suspend
// really ended.
class FakeLifecycle : public LifecycleControl {
 public:
  void deactivate(bool) override {
    ++suspends;
    suspended = true;
  }
  void activate(bool) override {
    // A resume while running is ignored, so the sheet's closed event followed by the platform's
    // own activation counts as one: resumes stays at 1.
    if (!suspended) return;
    suspended = false;
    ++resumes;
  }
  bool suspended = false;
  int suspends = 0;
  int resumes = 0;
};

class MyShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("mellowcap-share-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The seed and the test name can repeat from run to run, so leftovers are cleared before a
    // test looks at the files.
    fs::remove_all(folder_);
    platform::Files::setCurrent(std::make_shared<platform::Files>(folder_.string(), folder_.string()));
    // The sink holds this, so TearDown has to unset it before the fixture is gone.
    platform::setLogSink([this](platform::LogLevel, std::string_view, std::string_view text) { log_ += std::string(text) + "\n"; });
    standIn_ = std::make_shared<platform::ShareStandIn>();
    platform::ExtensionRegistry::current().install(standIn_);
  }
  void TearDown() override {
    share_.reset();
    platform::ExtensionRegistry::current().reset();
    platform::Files::setCurrent(nullptr);
    platform::Settings::reset();
    platform::DeviceProfile::reset();
    platform::setLogSink(nullptr);
    fs::remove_all(folder_);
  }
  void makeShare() { share_ = std::make_unique<MyShare>(&lifecycle_); }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // Virtual time, 42 ms a frame: frames(200) passes 8400 ms without waiting.
      clock_.advance(42);
      loop_.runFrame();
    }
  }
  std::vector<fs::path> shared() const {
    std::vector<fs::path> files;
    const fs::path dir = folder_ / platform::ShareStandIn::kFolder;
    if (fs::exists(dir)) {
      for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting gives the tests a fixed order to index into.
    std::sort(files.begin(), files.end());
    return files;
  }

  fs::path folder_;
  platform::VirtualClock clock_;
  platform::FrameLoop loop_{clock_};
  std::shared_ptr<platform::ShareStandIn> standIn_;
  FakeLifecycle lifecycle_;
  std::unique_ptr<MyShare> share_;
  std::string log_;
};

using Outcome = platform::ExtensionStandIn::Outcome;

TEST_F(MyShareTest, AShareKeepsTheMessageBytesAndThePictureAndResumesWhenTheSheetCloses) {
  makeShare();
  ASSERT_TRUE(share_->isSupported());
  const std::string message = "Mellowcap\rApp Link: http://host/qf-ruvo\n#Mellowcap";
  auto picture = platform::BitmapData::draw(200, 200, [](cairo_t*) {});
  share_->shareStrImage(message, picture);
  // Suspended as soon as the call returns; the sheet's closing takes effect only with the next
  // frame.
  EXPECT_TRUE(lifecycle_.suspended);

  frames();
  EXPECT_FALSE(lifecycle_.suspended);
  EXPECT_EQ(lifecycle_.resumes, 1);
  const auto files = shared();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].extension(), ".png");
  EXPECT_EQ(files[1].extension(), ".txt");
  std::ifstream text(files[1], std::ios::binary);
  std::stringstream bytes;
  bytes << text.rdbuf();
  EXPECT_EQ(bytes.str(), message);
  cairo_surface_t* read = cairo_image_surface_create_from_png(files[0].c_str());
  EXPECT_EQ(cairo_image_surface_get_width(read), 200);
  EXPECT_EQ(cairo_image_surface_get_height(read), 200);
  cairo_surface_destroy(read);
  // The paths are logged, the message never.
  EXPECT_NE(log_.find(files[1].string()), std::string::npos);
  EXPECT_EQ(log_.find("App Link"), std::string::npos);
  EXPECT_EQ(log_.find("#Mellowcap"), std::string::npos);
}

TEST_F(MyShareTest, EveryWayASheetCanEndLeavesTheGameRunningResumedOnce) {
  struct Case {
    const char* name;
    std::function<void(platform::ShareStandIn&)> script;
    // The platform's own activation comes after the sheet's events.
    bool platformActivates;
  };
  auto events = [](std::vector<std::string> codes) {
    Outcome outcome;
    // The call itself succeeds here; only the events, in the order given, tell how the sheet
    // ended.
    outcome.result = platform::ExtensionResult::success(true);
    for (auto& code : codes) outcome.events.push_back({code, "activityType=,error=x"});
    return outcome;
  };
  // The thrown and the failed call bring no events, so there the resume has to come from handling
  // the call's own result.
  const std::vector<Case> cases = {
      {"the call throws", [](auto& s) { s.queueThrow("share", "native crash"); }, false},
      {"the call fails", [](auto& s) { s.queueOutcome("share", Outcome{platform::ExtensionResult::failure("no sheet"), {}, 0, {}}); }, false},
      {"failed alone", [&](auto& s) { s.queueOutcome("share", events({"failed"})); }, false},
      {"failed then closed", [&](auto& s) { s.queueOutcome("share", events({"failed", "closed"})); }, false},
      {"cancelled then closed", [&](auto& s) { s.queueOutcome("share", events({"cancelled", "closed"})); }, false},
      {"closed then the platform", [&](auto& s) { s.queueOutcome("share", events({"closed"})); }, true},
      {"the platform, then a late closed", [&](auto& s) {
         Outcome late = events({"closed"});
         // One frame is 42 ms, so the platform's activation comes well before this event, which
         // falls due inside the 200 frames (8400 ms) that follow.
         late.delayMs = 5000;
         s.queueOutcome("share", late);
       }, true},
      {"no closed, the platform resumes", [&](auto& s) { s.queueOutcome("share", events({"completed"})); }, true},
  };
  // One share object goes through all the cases, so state left behind by one ending can show up in
  // the next.
  makeShare();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigned in place: the address that share_ was given stays valid, and the counters start
    // again at 0.
    lifecycle_ = FakeLifecycle{};
    c.script(*standIn_);
    share_->shareStrImage("hello", nullptr);
    if (c.platformActivates) {
      frames();
      lifecycle_.activate(false);
    }
    frames(200);
    EXPECT_EQ(lifecycle_.suspends, 1);
    EXPECT_FALSE(lifecycle_.suspended);
    EXPECT_EQ(lifecycle_.resumes, 1);
  }
}

TEST_F(MyShareTest, WithoutAShareSheetNothingIsSharedAndNothingSuspended) {
  platform::Settings settings;
  settings.values["shareSheet"] = "0";
  platform::Settings::setCurrent(settings);
  // Made after the setting is in force. The share below has both a text and a picture, so it is
  // not refused for lack of content.
  makeShare();
  EXPECT_FALSE(share_->isSupported());
  share_->shareStrImage("hello", platform::BitmapData::draw(8, 8, [](cairo_t*) {}));
  frames(3);
  EXPECT_EQ(lifecycle_.suspends, 0);
  EXPECT_EQ(standIn_->callCount("share"), 0u);
  EXPECT_TRUE(shared().empty());
}

TEST_F(MyShareTest, ThePhotoAppPathNeedsIosAndTheAppInstalled) {
  auto picture = platform::BitmapData::draw(64, 64, [](cairo_t*) {});
  for (const char* device : {"android", "ios"}) {
    SCOPED_TRACE(device);
    platform::DeviceProfile::setCurrent(*platform::DeviceProfile::preset(device));
    makeShare();
    EXPECT_FALSE(share_->isInstagram());
    share_->shareInstagram(*picture);
    EXPECT_EQ(standIn_->callCount("shareFile"), 0u);
  }
  // On iOS with the app installed the picture goes over as a JPEG file.
  standIn_->queueOutcome("isInstalled", Outcome{platform::ExtensionResult::success(true), {}, 0, {}});
  // A second answer, so that isInstagram and shareInstagram below can each find the app installed.
  // The profile and the share object are still those of the loop's last turn, iOS.
  standIn_->queueOutcome("isInstalled", Outcome{platform::ExtensionResult::success(true), {}, 0, {}});
  EXPECT_TRUE(share_->isInstagram());
  share_->shareInstagram(*picture);
  ASSERT_EQ(standIn_->callCount("shareFile"), 1u);
  std::ifstream jpeg(folder_ / MyShare::kInstagramFile, std::ios::binary);
  std::string head(3, '\0');
  jpeg.read(head.data(), 3);
  // A JPEG file begins with these three bytes; a missing file would leave head at zeros and fail
  // here.
  EXPECT_EQ(head, "\xFF\xD8\xFF");
  EXPECT_TRUE(lifecycle_.suspended);
  frames();
  EXPECT_FALSE(lifecycle_.suspended);
}

}  // namespace
}  // namespace mellowcap
