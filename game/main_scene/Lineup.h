#pragma once
#include <array>
#include <memory>

#include "game/main_scene/MainSceneRoom.h"

namespace mellowcap {

// The lineup: the characters of the spawn window's ranks, their walk-in, hops and greetings.
class Lineup : public MainSceneRoom {
 public:
  using MainSceneRoom::MainSceneRoom;

  void lineupPhase();
  void setCharaXY();
  // Where slot i (1..n) of a lineup of n characters stands: on a place, or midway between two.
  static platform::Point lineupPlace(int i, int n);
  // A character's bubble pops up with a greeting drawn at random.
  void greetInBubble(const ClipPtr& bubble);
  void startCharaFlight(double endX, double endY, int i);
  void stepCharaFlight(int i);

  std::array<std::shared_ptr<Chara>, PAGE_CHARA_MAX + 1> chara{};  // lineup places 1..5
  std::array<ClipPtr, PAGE_CHARA_MAX + 1> charaFukidashi{};
  // Lineup, orders, snail, moss.
  std::array<int, KINOKO_MAX + 1> kinokoUseFlg{};  // ranks the lineup showed
  std::array<int, PAGE_CHARA_MAX + 1> kinokoUseEvent{};  // walk-in: 1 set up, 2 walking, 3 greeting
  std::array<int, PAGE_CHARA_MAX + 1> charaJumpEvent{};  // 1 while hopping
  std::array<int, PAGE_CHARA_MAX + 1> charaJumpKeikaFrame{};
  std::array<Flight, PAGE_CHARA_MAX + 1> charaFlight{};
};

}  // namespace mellowcap
