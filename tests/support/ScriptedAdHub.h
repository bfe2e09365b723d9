#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/AdManager.h"
#include "services/MyOptIn.h"

namespace mellowcap::testing {

// The ad hub as the game's screens see it, recording what they ask of it; store-review mode
// and the answers of the consent dialog are scripted.
class ScriptedAdHub : public AdManager {
 public:
  void showFooter() override { ++footerShows; }
  // Counted as the hub counts it, without the in-house ad's frame.
  void _start_jishaZengamen() override {
    ++zengamenCnt;
    ++zengamenStarts;
  }
  void showRectan(std::shared_ptr<platform::DisplayObject> target) override {
    AdManager::showRectan(target);
    rectanTargets.push_back(std::move(target));
  }
  void closeRectan() override {
    AdManager::closeRectan();
    ++rectanCloses;
  }
  void setSinsaMode(bool on) { setSinsaModeForTest(on); }
  // The static interstitial as the screens see it: scripted while `interShown` holds a value.
  bool _is_disp_interAdMC() const override { return interShown ? *interShown : AdManager::_is_disp_interAdMC(); }
  std::optional<bool> interShown;
  // Rewarded videos: ready while `rewardedReady` is set; a play is kept with its answer, which
  // the test calls (any number of times) to give a result.
  bool isReadyRewardedAd() const override { return rewardedReady; }
  void playRewardedAd(const std::string& placement, VideoCallback callback) override {
    rewardedPlays.push_back(placement);
    rewardedAnswer = std::move(callback);
  }
  bool rewardedReady = false;
  std::vector<std::string> rewardedPlays;
  VideoCallback rewardedAnswer;

  int footerShows = 0;
  int zengamenStarts = 0;
  int rectanCloses = 0;
  std::vector<std::shared_ptr<platform::DisplayObject>> rectanTargets;
};

// The consent service with a dialog that shows while consent is not given; either answer
// closes it.
class ScriptedConsent : public MyOptIn {
 public:
  ScriptedConsent() : MyOptIn([](const std::string&) {}) {}
  bool showConsentDialog() override {
    ++asked;
    if (consentGiven) return false;
    dialogUp = true;
    ++dialogs;
    return true;
  }
  void answer(bool agree) {
    dialogUp = false;
    consentGiven = agree;
  }

  bool consentGiven = false;
  bool dialogUp = false;
  int asked = 0;
  int dialogs = 0;
};

}  // namespace mellowcap::testing
