/*
 * Creates the interstitial from its art, hands its placement box and close button to the base
 * class, and picks the look by occasion.
 */
#include "services/InterAdMC.h"

#include "platform/art/Library.h"
#include "platform/display/Container.h"
#include "services/InterAdType.h"

namespace mellowcap {

std::shared_ptr<InterAdMC> InterAdMC::make(AdManager* hub) {
  auto clip = platform::art::Library::shared().make<InterAdMC>(kSymbol);
  auto frame = clip->getChild<platform::Container>("houchiAd");
  // Without the frame both parts are null, and setup() then registers no close listener.
  clip->setup(hub, frame ? frame->getChildByName("ad_dummy") : nullptr,
              frame ? frame->getChildByName("close_btn") : nullptr);
  return clip;
}

void InterAdMC::changeDispType(const std::string& kubun) { gotoAndStop(kubun == InterAdType::HOUCHI ? 2 : 1); }

}  // namespace mellowcap
