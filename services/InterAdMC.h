#pragma once
#include <memory>
#include <string>

#include "services/BaseInterAdMC.h"

namespace mellowcap {

// The drawn static interstitial: frame 1 the look for every occasion but the idle one, frame 2
// the idle look. Its child `houchiAd` holds the rectangle's placement box `ad_dummy` and the
// close button `close_btn`.
class InterAdMC : public BaseInterAdMC {
 public:
  static constexpr const char* kSymbol = "InterAdMC";

  // Built over its art and set up for the hub with the default idle limit.
  static std::shared_ptr<InterAdMC> make(AdManager* hub);

  std::string className() const override { return kSymbol; }
  void changeDispType(const std::string& kubun) override;
};

}  // namespace mellowcap
