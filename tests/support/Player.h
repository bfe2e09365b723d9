#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "tests/support/AppRig.h"

namespace mellowcap {
class MainScene;
}

namespace mellowcap::testing {

// A person holding the phone: launches the headless game, goes from the title to the board the
// way a player does (the consent dialog, the wait for Start, the tap, the loading cover), and
// then taps, drags, waits and looks at the screen.
//
// A game of a given shape is a hand-made save, written before Start through the game's own save
// writer, so the main scene loads it as it loads any saved game.
class Player {
 public:
  explicit Player(AppRig& rig) : rig_(rig) {}

  // The application made and its title scene started.
  void launch();
  // Writes a saved game: a new game's values as `shape` leaves them, through the game's save
  // writer, flushed to the store. Call after `launch`, before Start.
  void handMadeSave(const std::function<void(MainScene&)>& shape);
  // A save past the opening and every tutorial (AppRig::putPastTutorials).
  void pastTutorials() { rig_.putPastTutorials(); }

  // The title: waits until Start takes taps, agrees to the consent dialog and closes the maker's
  // ad, taps Start, then runs until the main scene has started and its loading cover is gone.
  // Null when Start could not be tapped or the scene did not start.
  std::shared_ptr<MainScene> startFromTitle();
  // Until the main scene has started, at most `limit` frames, without waiting for the cover.
  std::shared_ptr<MainScene> waitForBoard(int limit = 400);
  // Until the loading cover has finished uncovering the screen (at most `limit` frames).
  bool waitForCover(int limit = 120);

  // The scene the controller runs, when it is the main scene.
  std::shared_ptr<MainScene> scene() const;

  void frames(int n) { rig_.frames(n); }
  // Frames until `done` holds, at most `limit`; whether it holds.
  bool until(const std::function<bool()>& done, int limit = 400);

  // The finger on the centre of an object's drawn bounds, pressed and lifted, then one frame.
  // False (and a test failure) when the object is missing or hidden.
  bool tapOn(const std::shared_ptr<platform::DisplayObject>& object);
  void tapAt(double x, double y);
  // Presses the mushroom of tile (x1, y1) where it is drawn, glides in small steps until the
  // carried copy hangs over the mushroom of tile (x2, y2), lets go.
  void dragPiece(int x1, int y1, int x2, int y2);

  // The screen as a PNG, into MELLOWCAP_SHOTS when it is set, else into the build folder.
  void shoot(const std::string& name) const;

  AppRig& rig() { return rig_; }

 private:
  AppRig& rig_;
};

}  // namespace mellowcap::testing
