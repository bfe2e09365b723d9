#pragma once
#include <memory>

#include "game/main_scene/MainSceneState.h"

namespace mellowcap {

class MainScene;

// The base of the main scene's rooms: each room owns one feature's state and its per-frame
// steps, and reaches the scene (its display tree, its own fields and the other rooms) through
// the scene it belongs to. The scene makes its rooms and outlives them.
class MainSceneRoom : public MainSceneConst {
 public:
  template <class T>
  using Grid = MainSceneState::Grid<T>;
  template <class T>
  using FeverGrid = MainSceneState::FeverGrid<T>;
  using ClipPtr = MainSceneState::ClipPtr;
  static constexpr double NaN = MainSceneState::NaN;

  explicit MainSceneRoom(MainScene& scene) : scene_(scene) {}
  MainSceneRoom(const MainSceneRoom&) = delete;
  MainSceneRoom& operator=(const MainSceneRoom&) = delete;

 protected:
  MainScene& scene_;
};

}  // namespace mellowcap
