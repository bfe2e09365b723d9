#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/IFScene.h"
#include "app/IFSceneClass.h"
#include "app/SceneLoop.h"
#include "platform/display/Clip.h"

namespace platform {
class Container;
}

namespace mellowcap {

class GameServices;
class MyScroll;
class LogScrollContent;

// The developer screen of the saved state: 200 numbered rows in a drag-scroll list, the first 59
// showing the values of the store keys below, and a close button back to the main scene. Only
// registered under the developer switch.
class LogScene : public platform::Clip, public IFScene {
 public:
  static constexpr const char* kSymbol = "LogScene";
  static constexpr int BUTTON_CLOSE = 1;
  static constexpr int ROWS = 200;
  // The keys shown, in row order from row 1.
  static const std::vector<std::string>& keys();
  // The longest value text a row shows; longer ones end in "…".
  static constexpr size_t VALUE_TEXT_MAX = 120;

  LogScene();
  ~LogScene() override;

  std::string className() const override { return "LogScene"; }

  static std::shared_ptr<IFScene> create(GameServices& services);
  static IFSceneClass sceneClass();

  void _start() override {}
  void play_loop() override;
  void _remove() override;
  void _delete() override;
  void _taiki() override;
  void _fukki() override;
  void _chudan() override;
  void _active() override;

  void onCloseButton() { onButtonFlg = BUTTON_CLOSE; }
  void addLine();
  // The text a row shows for a key, read as the main scene saves it.
  static std::string valueText(const std::string& key);

  // The application's services, from the making until the release.
  GameServices* services = nullptr;
  std::shared_ptr<platform::Clip> mc;
  std::shared_ptr<platform::DisplayObject> closeButton;
  std::shared_ptr<platform::Container> container;
  std::shared_ptr<platform::DisplayObject> logScrollMask;
  int onButtonFlg = 0;
  double saUe = 0;
  double saShita = 0;
  std::unique_ptr<MyScroll> myScroll;
  double container_def_Y = 0;
  double lastPositionY = 0;
  // Slot 0 empty, row i in slot i.
  std::vector<std::shared_ptr<LogScrollContent>> contentList;

 protected:
  void bindChildren() override;

 private:
  void setUp(GameServices& given);
  SceneLoop loop_{*this};
};

}  // namespace mellowcap
