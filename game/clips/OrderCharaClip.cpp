#include "game/clips/OrderCharaClip.h"

namespace mellowcap {

std::vector<OrderCharaClip::LoopEnd> OrderCharaClip::loopEnds(int customer) {
  switch (customer) {
    case 1:
    case 2:
      return {{36, "stay"}, {64, "walk"}};
    case 3:
      return {{60, "stay"}, {78, "walk"}};
    case 4:
      return {{36, "stay"}, {48, "walk"}, {52, "stay"}};
    case 5:
      return {{36, "stay"}, {52, "walk"}};
    default:
      return {};
  }
}

std::shared_ptr<OrderCharaClip> OrderCharaClip::make(int customer) {
  auto clip = platform::art::Library::shared().make<OrderCharaClip>(kSymbolPrefix + std::to_string(customer));
  // No loop ends on frame 1, so attaching them after the first frame changes nothing.
  for (const LoopEnd& end : loopEnds(customer)) clip->playFromAt(end.frame, end.label);
  return clip;
}

}  // namespace mellowcap
