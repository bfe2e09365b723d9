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
class OrderChara;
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
class OrderPop;
class OrderCancelPop;
class OrderIrainushiPop;
class OrderBox;
class OrderDougaPop;
class OrderHousyuuPop;
class OrderHousyuuDougaPop;
class OrderFriendPop;
class OrderStart;

// What the main scene holds itself, beside its rooms: the children its layout places and the
// layer markers, the visible area beyond the stage, the input latches, the play clocks and the
// services it reaches the application through. MainScene derives from it. Every feature's state,
// saved or not, lives in the feature's room (`MainScene::board()`, `sprayer()`, ...), where
// `GameSave` reads and writes it.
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

  // The save store and the data tables, through the application object (null without one).
  virtual MySqlLite* store() const;
  virtual Tables* tables() const;

  // ---- Children placed in the layout ---------------------------------------------------------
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
  std::shared_ptr<OrderChara> orderChara;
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

  // ---- This scene's own ------------------------------------------------------------------------
  double saUe = 0;     // extra visible height above the stage (-getStdY)
  double saShita = 0;  // the same below it
  int loadOK = 0;      // 1 when a saved game existed when the scene was built
  int playKeikaFrame = 0;       // frames toward the next second of play time
  int playFlgOnKeikaFrame = 0;  // frames of game time toward the next half second and second

  // Input latches: set by the handlers, read once a frame by the loop.
  int onButtonFlg = 0;
  int onButtonNo = 0;
  int onButtonDownFlg = 0;  // 1 press, 2 move
  int onButtonUpFlg = 0;    // 1 release, 2 left the scene
  int onKirifukiButtonDownFlg = 0;
  int onKirifukiButtonUpFlg = 0;
  double catchX = NaN, catchY = NaN;

  // ---- Saved (new-game values) ---------------------------------------------------------------
  int hanteiCellKinoko = 0;  // touch-area option of the board's pieces (0 or 1)


 protected:
  friend class GameSave;

  // The application's services: the save store, sounds, ads, scene flags, tables, taps and fps.
  GameServices* services = nullptr;
};

}  // namespace mellowcap
