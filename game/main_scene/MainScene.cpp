/*
 * Builds the main scene over its library layout and gives the rooms their common services: saving,
 * sound, frame rate and placing clips by layer. create makes the clip, hands it the services and
 * then runs its construction. The helpers allow for a scene without services: sounds are skipped
 * and the frame rate takes a default.
 */
#include "game/main_scene/MainScene.h"

#include "app/GameServices.h"
#include "app/SoundMaster.h"
#include "game/main_scene/GameSave.h"
#include "platform/art/Library.h"
#include "platform/events/FrameLoop.h"

namespace mellowcap {

MainScene::MainScene() = default;

// Detaches play_loop from the frame event, which would otherwise go on calling a destroyed scene.
MainScene::~MainScene() { setLoop(false); }

std::shared_ptr<MainScene> MainScene::create(GameServices& services) {
  auto scene = platform::art::Library::shared().make<MainScene>(kSymbol);
  // Set before construct(), because fps, playSE and playBGM read it and would fall back or stay
  // silent during construction.
  scene->services = &services;
  scene->construct();
  return scene;
}

void MainScene::dataSave() {
  if (MySqlLite* so = store()) GameSave::save(*this, *so);
}

void MainScene::dataLoad() {
  if (MySqlLite* so = store()) GameSave::load(*this, *so);
}

IFSceneClass MainScene::sceneClass() {
  return IFSceneClass("MainScene", IFSceneClass::Factory([](GameServices& services) {
                        return std::static_pointer_cast<IFScene>(create(services));
                      }));
}

void MainScene::bindChildren() {
  header = getChild<platform::Clip>("header");
  footer = getChild<platform::Clip>("footer");
  kinokoSyutsugenButton = getChild<platform::Clip>("kinokoSyutsugenButton");
  kinokoSyutsugenRankMaxButton = getChild<platform::Clip>("kinokoSyutsugenRankMaxButton");
  zukanButton = getChild<platform::Clip>("zukanButton");
  feverButton = getChild<platform::Clip>("feverButton");
  feverDougaButton = getChild<platform::Clip>("feverDougaButton");
  gomi = getChild<platform::Clip>("gomi");
  gomiFukidashi = getChild<platform::Clip>("gomiFukidashi");
  gomiCancelButton = getChild<platform::Clip>("gomiCancelButton");
  spoButton = getChild<platform::Clip>("spoButton");
  orderCharaFukidashi = getChild<platform::Clip>("orderCharaFukidashi");
  kiriMC = getChild<platform::Clip>("kiriMC");
  koke = getChild<platform::Clip>("koke");
  haikei = getChild<platform::Clip>("haikei");
  openingSkipButton = getChild<platform::Clip>("openingSkipButton");
  charaFukidashi1 = getChild<platform::Clip>("charaFukidashi1");
  charaFukidashi2 = getChild<platform::Clip>("charaFukidashi2");
  charaFukidashi3 = getChild<platform::Clip>("charaFukidashi3");
  charaFukidashi4 = getChild<platform::Clip>("charaFukidashi4");
  charaFukidashi5 = getChild<platform::Clip>("charaFukidashi5");
  // The order must match LAYER_NAMES entry for entry, since the loop pairs them by index. The loop
  // runs to the size of LAYER_NAMES, so a name added there without a pointer here would read past
  // the end of this array.
  ClipPtr* layers[] = {&layerCellDummy,      &layerMapDummy,       &layerKinokoMergeMCDummy,
                       &layerKinokoTempDummy, &layerOrderBoxDummy,  &layerWindowKeyDummy,
                       &layerKiriDummy,       &layerFeverDummy,     &layerComboDummy,
                       &layerEnsyutsuDummy,   &layerPopDummy};
  for (size_t i = 0; i < LAYER_NAMES.size(); ++i) *layers[i] = getChild<platform::Clip>(LAYER_NAMES[i]);
}

void MainScene::setLoop(bool on) { loop_.set(on); }

// The result is always above zero, so callers can divide by it.
int MainScene::fps() const { return services && services->frameRate() > 0 ? services->frameRate() : 24; }

void MainScene::playSE(const std::string& name) const {
  if (services) services->sound().playSE(name);
}

void MainScene::playBGM(const std::string& name) const {
  if (services) services->sound().playBGM(name);
}

void MainScene::insertBelow(const ClipPtr& marker, const std::shared_ptr<platform::DisplayObject>& clip) {
  if (!clip) return;
  // The clip leaves its old parent before the marker's index is read, because removing a sibling
  // below the marker shifts it. With the clip at 2 and the marker at 6, the marker drops to 5, the
  // clip goes in at 5 and the marker returns to 6.
  if (clip->parent()) clip->parent()->removeChild(clip.get());
  const int at = marker ? getChildIndex(marker.get()) : -1;
  if (at < 0) {
    // With no marker, or one whose index comes back negative, the clip is simply added to the
    // scene without a set position.
    addChild(clip);
  } else {
    addChildAt(clip, at);
  }
}

}  // namespace mellowcap
