#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/PointerEvent.h"

namespace platform {
class Clip;
class Container;
class DisplayObject;
class Stage;
}  // namespace platform

namespace mellowcap {

class DepthManager;
class DummySprite;

// Drag scrolling of a container, usually masked: the content follows the finger once it has
// moved more than 10 pixels, glides on after a flick (8 % slower each frame), springs back by an
// eighth of the way each frame when it ends past either limit, and hides the rows that lie
// outside the mask. The owner calls `play_loop` from its own per-frame step.
class MyScroll {
 public:
  static constexpr double DRAG_THRESHOLD = 10;
  static constexpr double GLIDE = 0.92;
  static constexpr double SPRING = 8;
  static constexpr double STOP_STEP = 0.2;

  explicit MyScroll(std::shared_ptr<platform::Container> container);
  ~MyScroll();
  MyScroll(const MyScroll&) = delete;
  MyScroll& operator=(const MyScroll&) = delete;

  void _start() { startFlg = true; }
  void _stop() { startFlg = false; }
  // The per-frame step: glide, spring, the hiding pass and the depth meter.
  void play_loop();
  // Measures the content and the limits again (after the owner added content).
  void checkMySize();
  // (container y − MIN_Y) / DISTANCE within 0..1: 1 shows the top of the content, 0 its end.
  double getNowPercent() const;
  void OrderDepth(double fraction);
  // Lets go of everything: the hit area, the listeners, the meter, the rows.
  void _remove();

  // Further clips whose pointer events drive the same scroll (each once).
  void addRegistHandler(const std::shared_ptr<platform::DisplayObject>& clip);
  // A scroll bar on a track, with up and down buttons when both are given.
  void toUseDepthMeter(const std::shared_ptr<platform::DisplayObject>& bar,
                       const std::shared_ptr<platform::DisplayObject>& track,
                       const std::shared_ptr<platform::DisplayObject>& upButton = nullptr,
                       const std::shared_ptr<platform::DisplayObject>& downButton = nullptr);
  void toEjectDepthMeter();
  // While the glide or the last drag step moves more than 5 pixels.
  bool isMoving() const;

  std::shared_ptr<platform::Container> TargetContainer;
  std::shared_ptr<DummySprite> tgHitArea;
  // The nearest scene on the way up from the container, or null.
  platform::DisplayObject* scene = nullptr;
  std::unique_ptr<DepthManager> depthManager;

  bool startFlg = false;
  double MIN_Y = 0;
  double MAX_Y = 0;
  double DISTANCE = 0;
  // The mask's top and bottom; 0 while the container has no mask.
  double VIEW_AREA_MIN_Y = 0;
  double VIEW_AREA_MAX_Y = 0;
  // 0 released, 1 pressed, 3 dragging.
  int mouseDownFlg = 0;
  // 0 no spring, 1 springing towards MIN_Y, 2 towards MAX_Y.
  int zeroFlg = 0;
  double movementY = 0;
  double loopMovementY = 0;
  double click_Y = 0;
  double def_click_Y = 0;
  double MIN_HIT_SIZE = 0;
  double TargetMementoY = 0;
  bool hasMemento = false;
  std::vector<std::shared_ptr<platform::Clip>> containsMcs;
  std::vector<std::shared_ptr<platform::DisplayObject>> handlers;

 private:
  struct Registration {
    std::weak_ptr<platform::DisplayObject> object;
    uint64_t id = 0;
  };
  void listen(platform::DisplayObject& object, platform::PointerEventType type,
              void (MyScroll::*handler)(platform::PointerEvent&));
  void listenToDrags(platform::DisplayObject& object);
  void listenToStage();
  void _tapDown(platform::PointerEvent& e);
  void _move(platform::PointerEvent& e);
  void _noTouch(platform::PointerEvent& e);
  void _mouseLeave(platform::PointerEvent& e);
  void dragStep(double stageY);
  void _visibleCheck();

  std::vector<Registration> registrations_;
  platform::Stage* stage_ = nullptr;
};

}  // namespace mellowcap
