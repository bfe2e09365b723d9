/*
 * Starts five petal clips in turn from scripts on its own timeline. The scripts reach the petals
 * through member pointers to the fields that bindChildren() fills.
 */
#include "game/clips/SakuraMC.h"

#include <array>

#include "game/clips/PlacedTimeline.h"

namespace mellowcap {

SakuraMC::SakuraMC() {
  addFrameScript(1, [this] { stop(); });
  const std::array<std::pair<int, std::shared_ptr<platform::Clip> SakuraMC::*>, 5> starts{{
      {2, &SakuraMC::sakura1},
      {15, &SakuraMC::sakura2},
      {23, &SakuraMC::sakura3},
      {27, &SakuraMC::sakura4},
      {33, &SakuraMC::sakura5},
  }};
  for (const auto& [frame, petal] : starts) {
    // Copied to a plain local because C++17 lambdas cannot capture a structured binding.
    auto field = petal;
    addFrameScript(frame, [this, field] {
      // The field is read when the frame plays, so the petal bound by then is used. Starting at 2
      // passes the petal's own stop on 1.
      if (this->*field) (this->*field)->gotoAndPlay(2);
    });
  }
  addFrameScript(129, [this] { gotoAndPlay(2); });
}

void SakuraMC::bindChildren() {
  std::shared_ptr<platform::Clip>* fields[] = {&sakura1, &sakura2, &sakura3, &sakura4, &sakura5};
  for (int i = 0; i < 5; ++i) {
    auto petal = getChild<platform::Clip>("sakura" + std::to_string(i + 1));
    // Only a newly bound petal is prepared; doing it on each bind would throw a falling petal back
    // to frame 1.
    if (petal && petal != *fields[i]) PlacedTimeline::restThenRunOnce(*petal, 1);
    *fields[i] = petal;
  }
}

}  // namespace mellowcap
