#pragma once
#include <string>

#include "app/IFScene.h"
#include "game/main_scene/MainSceneState.h"
#include "platform/display/Clip.h"

namespace mellowcap {

// The main scene: the board, the header and footer, the lineup, the snail and every popup over
// them. A clip of the art library (its layout places the header, the footer, the buttons and the
// layer markers) that owns the whole game state (MainSceneState) and runs the game's per-frame
// loop.
class MainScene : public platform::Clip, public IFScene, public MainSceneState {
 public:
  MainScene();
  ~MainScene() override;

  std::string className() const override { return "MainScene"; }

  // Scene hooks, in the order of the scene's life.
  void _start() override;
  void play_loop() override;
  void _remove() override;
  void _delete() override;
  void _taiki() override;
  void _fukki() override;
  void _chudan() override;
  void _active() override;
};

}  // namespace mellowcap
