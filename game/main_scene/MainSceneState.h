#pragma once
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/main_scene/Flight.h"
#include "game/main_scene/MainSceneConst.h"
#include "platform/display/Geometry.h"

namespace platform {
class Clip;
class DisplayObject;
}  // namespace platform

namespace mellowcap {

class GameServices;
class MySqlLite;
class Tables;

// Pieces, holders and stage clips of the board.
class Kinoko;
class KinokoGomiOchiru;
class Chara;
class Cell;
class CellMark;
class CellMark2;
class BookJouka;
class BookJoukaEnsyutsu;
class ComboMC;
class ComboBonus;
class FeverEf;
class OrderEne;
class KinokoMergeMC;
// Popups, performances and transient clips over the scene.
class JissekiOshirase;
class NewKinokoEnsyutsu;
class NewKinokoHikari;
class Kinoko200Pop;
class FeverResult;
class FeverNokoriMC;
class FeverNokoriFive;
class Kiri;
class WindowKey;
class Spo0;
class SharePop;
class DougaMissPop;
class HelpPop;
class RewardedVideoPopup;
class ZukanPop;
class ZukanSyousaiPop;

// The game record of the main scene: the saved game (with its new-game values as initialisers),
// the pieces on the board and its open tiles, the layout's placed children and layer markers,
// and the few values of one scene instance that the record's own operations and several rooms
// share. MainScene derives from it; each feature's own state lives in the scene's rooms. The
// header's money display works on the record alone, so it also runs without a built scene.
class MainSceneState : public MainSceneConst {
 public:
  template <class T>
  using Grid = std::array<std::array<T, MAP_X_MAX + 1>, MAP_Y_MAX + 1>;  // [row][column], 1..5
  template <class T>
  using FeverGrid = std::array<std::array<T, MAP_X_MAX + 2>, MAP_Y_MAX + 2>;  // 0..6 with border
  using ClipPtr = std::shared_ptr<platform::Clip>;
  static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

  MainSceneState();
  virtual ~MainSceneState();
  MainSceneState(const MainSceneState&) = delete;
  MainSceneState& operator=(const MainSceneState&) = delete;


  // ---- Board model -----------------------------------------------------------------------
  // Reads the open tiles of the current book rank into `map` and, below the last book rank,
  // the experience it needs into `nextExp`. Without the tables nothing changes.
  void readMapData();
  // The tile (x, y) that book rank `rank` + 1 opens beyond the tiles of `rank`, from the map
  // data; (0, 0) when none does or without the tables.
  std::pair<int, int> tileOpenedAfter(int rank) const;

  // The save store and the data tables, through the application object (null without one).
  virtual MySqlLite* store() const;
  virtual Tables* tables() const;

  // =========================================================================================
  // Saved game state (new-game values)
  // =========================================================================================
  int bookRank = 1;
  int kinokoMaxRank = 1;
  int pageNo = 1;
  int pageNoMax = 1;
  int hanteiCellKinoko = 0;

  // =========================================================================================
  // State of this scene instance (not saved)
  // =========================================================================================
  double saUe = 0;     // extra visible height above the stage (-getStdY)
  double saShita = 0;  // the same below it
  Grid<int> map{};     // 1 open tile, 0 closed, for the current book rank

  // =========================================================================================
  // Board clips and pools
  // =========================================================================================
  Grid<std::shared_ptr<Kinoko>> kinoko{};           // the piece on each tile (rank 0 empty)
  std::array<std::shared_ptr<OrderEne>, ORDER_ENE_MAX + 1> orderEne{};

  // =========================================================================================
  // Children placed in the layout
  // =========================================================================================
  ClipPtr header;  // menu, in-house-ad and help buttons, book rank, meter, money and income texts
  ClipPtr footer;  // sprayer button and texts, order, goals and rank-label buttons, sprayer bubble
  ClipPtr kinokoSyutsugenButton;
  ClipPtr kinokoSyutsugenRankMaxButton;
  ClipPtr zukanButton;
  ClipPtr feverButton;
  ClipPtr feverDougaButton;
  ClipPtr gomi;
  ClipPtr gomiFukidashi;
  ClipPtr gomiCancelButton;
  std::shared_ptr<Kinoko> kinokoGomi1;  // the snail's last mouthful
  std::shared_ptr<Kinoko> kinokoGomi2;  // the mushroom it gives back
  std::shared_ptr<KinokoGomiOchiru> kinokoGomiOchiru;
  ClipPtr spoButton;
  std::shared_ptr<Chara> chara1, chara2, chara3, chara4, chara5;
  ClipPtr charaFukidashi1, charaFukidashi2, charaFukidashi3, charaFukidashi4, charaFukidashi5;
  std::shared_ptr<Chara> orderChara;
  ClipPtr orderCharaFukidashi;
  ClipPtr kiriMC;
  ClipPtr koke;
  ClipPtr haikei;
  ClipPtr openingSkipButton;

  // Layer markers: empty clips used only for their depth; a clip goes just below its layer's.
  ClipPtr layerCellDummy;           // tiles and tile marks
  ClipPtr layerMapDummy;            // pieces, stacked pieces, the opening's figures
  ClipPtr layerKinokoMergeMCDummy;  // merge effects, new-best glow, moss clearing
  ClipPtr layerKinokoTempDummy;     // carried copy, exp particles, dropper items and tickets
  ClipPtr layerOrderBoxDummy;       // order details frame and delivery basket
  ClipPtr layerWindowKeyDummy;      // fever effects and the fever-start clip
  ClipPtr layerKiriDummy;           // fever mist
  ClipPtr layerFeverDummy;          // fever countdown
  ClipPtr layerComboDummy;          // combo labels, five-second countdown, achievement banner
  ClipPtr layerEnsyutsuDummy;       // performances (and the popups they open)
  ClipPtr layerPopDummy;            // every other popup, tutorials, reward coins
  static constexpr std::array<const char*, 11> LAYER_NAMES = {
      "layerCellDummy",      "layerMapDummy",   "layerKinokoMergeMCDummy", "layerKinokoTempDummy",
      "layerOrderBoxDummy",  "layerWindowKeyDummy", "layerKiriDummy",    "layerFeverDummy",
      "layerComboDummy",     "layerEnsyutsuDummy",  "layerPopDummy"};

  int loadOK = 0;  // 1 when a saved game existed when the scene was built

  // =========================================================================================
  // Saved game state the popups do not read (new-game values)
  // =========================================================================================
  std::vector<int> kinokoRank = std::vector<int>(TILE_KEY_MAX + 1, 0);  // board ranks by tile key
  std::vector<int> kinokoTime = std::vector<int>(TILE_KEY_MAX + 1, 0);  // pieces' seconds counters
  int exp = 0;
  int tutorialEvent = 0;  // bits of the finished tutorials
  int zukanBikkuriVisibleFlg = 0;
  int opening2Flg = 0;

  // =========================================================================================
  // Scene instance state
  // =========================================================================================
  int nextExp = 0;
  int playKeikaFrame = 0;
  int playFlgOnKeikaFrame = 0;

  // Input latches: set by the handlers, read once a frame by the loop.
  int onButtonFlg = 0;
  int onButtonNo = 0;
  int onButtonDownFlg = 0;  // 1 press, 2 move
  int onButtonUpFlg = 0;    // 1 release, 2 left the scene
  int onKirifukiButtonDownFlg = 0;
  int onKirifukiButtonUpFlg = 0;
  double catchX = NaN, catchY = NaN;







  // =========================================================================================
  // Sequences: 0 idle; other code starts one with 1, the loop does at most one step a frame
  // =========================================================================================
  int orderCharaEvent = 0;         // visiting customer: 1 set up, 2 walking, 3 arrived, 4 standing

  // =========================================================================================
  // Flights of the board pieces, the stacked pieces, the exp particles, the lineup and the
  // snail's give-back
  // =========================================================================================

 protected:
  friend class GameSave;

  // Copies the board's pieces into kinokoRank and kinokoTime by tile key (entry 0 stays 0).
  void kinokoToSaveVectors();

  // The application's services: the save store, sounds, ads, scene flags, tables, taps and fps.
  GameServices* services = nullptr;

};

}  // namespace mellowcap
