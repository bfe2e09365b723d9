#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/shell/Runtime.h"

namespace platform {

// Plays the game without a display on the virtual clock: steps frames, injects pointer input at
// stage coordinates between frames, moves the clock, raises application events, takes
// screenshots and writes the display tree as text.
//
// Script format, one command a line ("#" starts a comment):
//   frames N            run N frames (the clock moves one frame time before each)
//   press X Y | move X Y | release X Y
//   tap NAME.PATH       press and release at the centre of the named object's stage bounds
//                       (a native view or its button by name first: "VIEW" or "VIEW.BUTTON")
//   tap-if NAME.PATH    the same when such an object is visible, else nothing
//   wait-ms MS          move the clock MS ahead without frames (time away); timers still fire
//   type TEXT           type the rest of the line into the focused text field
//   wait-net            let real time pass (10 s at the most) until no HTTP request is open;
//                       the virtual clock stands still, so a real server cannot time out
//   deactivate | activate | exiting
//   screenshot FILE.png | dump-tree FILE.txt
class HeadlessDriver {
 public:
  explicit HeadlessDriver(Runtime& runtime) : rt_(runtime) {}

  // Runs frames at the loop's frame rate; with frame rate 0 the clock still moves and timers
  // and queued events flow.
  void step(int frames = 1);
  void waitMs(int64_t ms);
  void type(const std::string& text);
  // True when no request is open any more.
  bool waitNet(int64_t maxRealMs);
  void press(double x, double y);
  void move(double x, double y);
  void release(double x, double y);
  // False when no visible object has that name path.
  bool tap(const std::string& namePath);
  bool screenshot(const std::string& pngPath) const;
  bool dumpTree(const std::string& path) const;

  // One line per object: depth, class, name, stage bounds, visibility, alpha, frames.
  std::string treeText() const;
  // The object at a name path ("pop.okButton": an object named "pop" anywhere, then "okButton"
  // below it); null when there is none.
  std::shared_ptr<DisplayObject> find(const std::string& namePath) const;

  // Runs a script. On a malformed line returns false with `error` naming the line number.
  bool runScript(const std::string& text, std::string& error);
  bool runScriptFile(const std::string& path, std::string& error);
  // Whether every line of a script is well formed, without carrying anything out.
  static bool checkScript(const std::string& text, std::string& error);
  // A script's text; false (with `error`) when the path is a folder, no regular file or
  // cannot be read.
  static bool readScriptFile(const std::string& path, std::string& text, std::string& error);

 private:
  static bool interpret(HeadlessDriver* driver, const std::string& text, std::string& error);

  Runtime& rt_;
  double frameRemainder_ = 0;
};

}  // namespace platform
