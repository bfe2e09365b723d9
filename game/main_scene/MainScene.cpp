#include "game/main_scene/MainScene.h"

namespace mellowcap {

MainScene::MainScene() = default;

MainScene::~MainScene() = default;

// The scene hooks are filled in with the scene's construction and loop.
void MainScene::_start() {}
void MainScene::play_loop() {}
void MainScene::_remove() {}
void MainScene::_delete() {}
void MainScene::_taiki() {}
void MainScene::_fukki() {}
void MainScene::_chudan() {}
void MainScene::_active() {}

}  // namespace mellowcap
