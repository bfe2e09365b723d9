#pragma once
#include <memory>
#include <string>

#include "platform/art/Library.h"
#include "platform/display/Clip.h"

namespace mellowcap {

class GameServices;

// The common base of the game's timeline art clips and the small holder clips: it keeps the
// application's services, starts with its input off (unless the class says otherwise), gives the
// frame-script shapes that every clip uses, and does the common release.
class StageClip : public platform::Clip {
 public:
  // A new clip of class T over its symbol T::kSymbol, frame 1's script already run.
  template <class T>
  static std::shared_ptr<T> create() {
    return platform::art::Library::shared().make<T>(T::kSymbol);
  }

  // The common release: on the first run, every timeline below and including the clip is
  // stopped, every tap registration below it forgotten and the services dropped; then
  // every child is removed. Safe to run again. The clip stays in its parent.
  void _delete();

  // Whether the clip still holds the application's services (false after `_delete`).
  bool holdsServices() const { return services_ != nullptr; }

 protected:
  explicit StageClip(bool inputOff = true);

  // Step 1 of the release; false when it has already run (or there was no application).
  bool releaseServices();
  // A plain named child emptied and its field dropped.
  template <class T>
  static void emptyChild(std::shared_ptr<T>& child) {
    if (child) child->removeChildren();
    child = nullptr;
  }
  // A named child of class T released by its own `_delete`, then dropped.
  template <class T>
  static void deleteChild(std::shared_ptr<T>& child) {
    if (child) child->_delete();
    child = nullptr;
  }

  // Frame-script shapes (see FrameScripts).
  void stopAt(int frame);
  void goToAndStopAt(int frame, int target);
  void playFromAt(int frame, int target);
  void playFromAt(int frame, const std::string& label);
  // Frame 1 goes to frame 2 and stops there (the usual rest frame).
  void restAtTwo() { goToAndStopAt(1, 2); }

  // The running application's services when the clip was made; none for a clip made alone.
  GameServices* services_ = nullptr;
};

}  // namespace mellowcap
