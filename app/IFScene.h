#pragma once

namespace mellowcap {

// What every scene (the title, the main scene) offers the scene controller. A scene is also a
// display object: the controller adds it to the application object's children. The hooks are
// listed in the order of a scene's life.
class IFScene {
 public:
  virtual ~IFScene() = default;

  // The cover begins to uncover the screen after a change to a newly made scene.
  virtual void _start() = 0;
  // The scene's whole per-frame loop; the scene adds and removes this listener itself.
  virtual void play_loop() = 0;
  // The scene is being left: stop the loop, drop its taps, close the ads, stop its timelines.
  virtual void _remove() = 0;
  // The cover has covered the screen: release everything below the scene.
  virtual void _delete() = 0;
  // Put on hold under a pushed scene (the game never pushes one).
  virtual void _taiki() = 0;
  // Instead of _start when a held scene comes back.
  virtual void _fukki() = 0;
  // The application is suspended while this scene is the started one.
  virtual void _chudan() = 0;
  // The application resumes and this scene is still the one that was suspended.
  virtual void _active() = 0;
};

}  // namespace mellowcap
