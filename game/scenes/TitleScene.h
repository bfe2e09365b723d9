#pragma once
#include <memory>

#include "app/IFScene.h"
#include "app/SceneLoop.h"
#include "app/IFSceneClass.h"
#include "platform/display/Clip.h"

namespace mellowcap {

class Main;

// The title scene.
//
// Least form until the title issue: the title art with its Start button, which leads to the main
// scene once the title has run for a second and its logo has come in; the privacy-policy and
// terms buttons open their pages. No follow or share popup, no befriended customers, no ads.
class TitleScene : public platform::Clip, public IFScene {
 public:
  static constexpr const char* kSymbol = "TitleScene";
  // The start clip's frame from which the Start button may be enabled.
  static constexpr int kStartReadyFrame = 4;

  TitleScene();
  ~TitleScene() override;

  // A title scene built over its art, as the scene controller makes it.
  static std::shared_ptr<IFScene> create();
  static IFSceneClass sceneClass();

  void _start() override;
  void play_loop() override;
  void _remove() override;
  void _delete() override;
  void _taiki() override;
  void _fukki() override;
  void _chudan() override;
  void _active() override;

  // Named children of the art.
  std::shared_ptr<platform::Clip> start;
  std::shared_ptr<platform::Clip> startButton;
  std::shared_ptr<platform::Clip> privacyButton;
  std::shared_ptr<platform::Clip> termsButton;

  int loadOK = 0;
  // Frames the title has run since _start.
  int keikaFrame = 0;

 protected:
  void bindChildren() override;

 private:
  void setUp();
  void onStartButton();
  void setLoop(bool on);
  void setButtonsEnabled(bool on);
  void stopAllTimelines();

  Main* main_ = nullptr;
  SceneLoop loop_{*this};
  bool startEnabled_ = false;
};

}  // namespace mellowcap
