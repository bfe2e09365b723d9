/*
 * Builds the loading cover over its art and moves it by frame scripts: it rests hidden far left of
 * the stage, shows at the centre from the first cover frame on, and takes itself off its parent at
 * the last frame.
 */
#include "app/Loading.h"

#include "platform/art/Library.h"

namespace mellowcap {

namespace {
constexpr double kRestX = -3000;
constexpr double kCentreX = 320;
constexpr double kCentreY = 560;
}  // namespace

Loading::Loading() {
  addFrameScript(1, [this] {
    stop();
    visible = false;
    x = kRestX;
  });
  addFrameScript(kFirstCoverFrame, [this] {
    visible = true;
    x = kCentreX;
    y = kCentreY;
  });
  addFrameScript(kLastFrame, [this] {
    stop();
    if (parent()) parent()->removeChild(this);
  });
}

std::shared_ptr<Loading> Loading::create() {
  auto cover = platform::art::Library::shared().make<Loading>(kSymbol);
  cover->setup(cover->_in);
  return cover;
}

void Loading::bindChildren() { _in = getChild<platform::Clip>("_in"); }

}  // namespace mellowcap
