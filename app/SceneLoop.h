#pragma once

namespace mellowcap {

class IFScene;

// A scene's per-frame loop attached to the frame loop: on while the scene runs, off when it is
// left, and off by itself when the scene goes.
class SceneLoop {
 public:
  explicit SceneLoop(IFScene& scene) : scene_(scene) {}
  ~SceneLoop() { set(false); }
  SceneLoop(const SceneLoop&) = delete;
  SceneLoop& operator=(const SceneLoop&) = delete;

  void set(bool on);
  bool attached() const { return on_; }

 private:
  IFScene& scene_;
  bool on_ = false;
};

}  // namespace mellowcap
