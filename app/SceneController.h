#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/IFSceneClass.h"
#include "app/InterstitialLeadIn.h"

namespace platform {
class DisplayObject;
}

namespace mellowcap {

class Main;
class AdManager;
class Loading;

// Shows one scene at a time. A change (`toScene`) removes the scene being left at once, closes
// the loading cover over the screen, deletes the old scene and makes the new one when the cover
// is full, waits until the frame rate has settled (a share of the frames expected within a time
// window), may show an interstitial under the cover, then uncovers and starts the new scene.
// `showInterNow` shows an interstitial under the same cover without changing scenes. The
// controller is not in the display tree; it runs on the frame event alone.
class SceneController {
 public:
  using CheckCallback = std::function<bool(const IFSceneClass& maeScene, const IFSceneClass& tugiScene)>;

  SceneController(Main& main, std::shared_ptr<AdManager> adManager, CheckCallback check);
  ~SceneController();
  SceneController(const SceneController&) = delete;
  SceneController& operator=(const SceneController&) = delete;

  // The settle share (a whole percentage) and window (seconds) of every change, and the same for
  // the next change only.
  void set_fps_ok_per(int per) { fpsOkPer_ = per / 100.0; }
  void set_fps_ok_sec(double sec) { fpsOkSec_ = sec; }
  void onetime_set_fps_ok_per(int per) { onetimeFpsOkPer_ = per / 100.0; }
  void onetime_set_fps_ok_sec(double sec) { onetimeFpsOkSec_ = sec; }

  void registScence(const IFSceneClass& sceneClass);
  void toScene(const IFSceneClass& sceneClass);
  // An interstitial at once under the cover, when one can show. Does nothing while a scene
  // change is under way: both use the one cover.
  void showInterNow(const std::string& eventName);

  void _chudan();
  void _active();

  // The cover; the main scene and the lifecycle service poll it.
  std::shared_ptr<Loading> loading;

  // --- queries ---------------------------------------------------------------------------------
  bool isChanging() const { return changeStepOn_; }
  bool isShowingInterNow() const { return showNowStepOn_; }
  bool isStarted() const { return is_start; }
  const IFSceneClass& getStartClass() const { return targetClass_; }
  std::shared_ptr<IFScene> getStartScene() const { return targetScene_; }
  const IFSceneClass& getBeforeClass() const { return prevClass_; }
  // The last error raised by a change (empty when none).
  const std::string& lastError() const { return lastError_; }

  bool is_start = false;

 private:
  void beginChange();
  void changeStep();
  void showNowStep();
  void switchScenes();
  void finishChange();
  void deleteScene(std::shared_ptr<IFScene>& scene);
  std::shared_ptr<platform::DisplayObject> displayOf(const std::shared_ptr<IFScene>& scene) const;
  void raise(const std::string& text);
  int64_t clockMs() const;

  Main& main_;
  std::shared_ptr<AdManager> adManager_;
  CheckCallback check_;
  InterstitialLeadIn leadIn_;

  std::vector<IFSceneClass> registry_;
  IFSceneClass targetClass_;
  std::shared_ptr<IFScene> targetScene_;
  IFSceneClass prevClass_;
  std::shared_ptr<IFScene> prevScene_;
  IFScene* suspendedScene_ = nullptr;
  bool firstSceneMade_ = false;

  double fpsOkPer_ = 0.8;
  double fpsOkSec_ = 0.5;
  double onetimeFpsOkPer_ = 0;
  double onetimeFpsOkSec_ = 0;
  double curPer_ = 0.8;
  double curSec_ = 0.5;
  int frameCount_ = 0;
  int64_t windowStartMs_ = 0;
  bool settled_ = false;
  bool switched_ = false;

  bool changeStepOn_ = false;
  bool showNowStepOn_ = false;
  std::string lastError_;
};

}  // namespace mellowcap
