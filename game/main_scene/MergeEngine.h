#pragma once
#include <array>
#include <initializer_list>
#include <memory>

#include "game/main_scene/MainSceneRoom.h"

namespace mellowcap {

// The merge engine: the flood fill, the merge steps of up to five groups, the group pass, the
// bonus placement and the chain.
class MergeEngine : public MainSceneRoom {
 public:
  using MainSceneRoom::MainSceneRoom;

  // The merge engine.
  // Flood fill of group g from tile (x, y): found tiles go to MERGE_FOUND and are counted.
  void kinokoMerge(int x, int y, int g);
  int freeMergeGroup() const;
  bool anyMergeGroupOn() const;
  void setControlsLocked(bool locked);
  void kinokoMergeFlgChange(bool on, int g);
  bool groupHasState(int g, bool countArrived) const;
  // Every tile of group g whose state is one of `from` goes to state `to` (0: idle).
  void setGroupStates(int g, std::initializer_list<int> from, int to);
  bool tryMergeStep(int x, int y, int g, int startNum);
  // A merge check at tile (x, y) with a start count of 1 or 2. Takes the first free group and
  // returns it when a merge step starts; 0 when the check found fewer than three or no group
  // was free.
  int kinokoMergeStart(int x, int y, int startNum);
  void mergeDriverPhase();
  void mergeTilePass();
  void mergeGroupPass();
  void kinokoSearchFlgClear();
  // Direction code 0..8 toward which a piece of `rank` placed next to (x, y) joins three.
  int kinokoRensaHoukouHandan(int x, int y, int rank) const;
  void kinokoBonusSamePlace(int x, int y, int g);
  void placeBonusPiece(int x, int y, int rank, bool isNew, int g);
  void kinokoBonus(int x, int y, int searchNum, bool firstFlg, int g);
  void mergeArrival(int x, int y, int g);
  void startKinokoMergeTempFlight(double endX, double endY, int x, int y);
  void stepKinokoMergeTempFlight(int x, int y);

  // Board grids of the merge engine.
  Grid<int> kinokoMergeEvent{};       // group × 100 + merge state
  Grid<int> kinokoSearchFlg{};        // visited marks of the widening bonus search
  // Merge groups 1..5.
  std::array<bool, KINOKO_MERGE_GROUP_MAX + 1> kinokoMergeFlg{};
  std::array<int, KINOKO_MERGE_GROUP_MAX + 1> kinokoMergeGroup{};
  std::array<int, KINOKO_MERGE_GROUP_MAX + 1> kinokoMergePlaceX{};
  std::array<int, KINOKO_MERGE_GROUP_MAX + 1> kinokoMergePlaceY{};
  std::array<int, KINOKO_MERGE_GROUP_MAX + 1> kinokoMergeNum{};
  std::array<int, KINOKO_MERGE_GROUP_MAX + 1> newKinokoNum{};
  std::array<int, KINOKO_MERGE_GROUP_MAX + 1> oldKinokoNum{};
  std::array<int, KINOKO_MERGE_GROUP_MAX + 1> comboNum{};
  std::array<int, KINOKO_MERGE_GROUP_MAX + 1> comboNumKako{};
  std::array<int, KINOKO_MERGE_GROUP_MAX + 1> comboBonusFlg{};
  int comboNumTotal = 0;
  std::array<std::shared_ptr<KinokoMergeMC>, KINOKO_MERGE_GROUP_MAX + 1> kinokoMergeMC{};
  std::shared_ptr<NewKinokoHikari> newKinokoHikari;
};

}  // namespace mellowcap
