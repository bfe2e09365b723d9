#pragma once
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/main_scene/Flight.h"
#include "game/main_scene/MainSceneConst.h"
#include "platform/display/Geometry.h"

namespace platform {
class Clip;
class DisplayObject;
}  // namespace platform

namespace mellowcap {

class Main;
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
class MenuPop;
class HelpPop;
class JissekiPop;
class JissekiOshirase;
class ZukanPop;
class ZukanSyousaiPop;
class KinokoSyutsugenPop;
class KinokoKaihouKakuninPop;
class KinokoKaihouKanryouPop;
class NewKinokoEnsyutsu;
class NewKinokoHikari;
class Kinoko200Pop;
class BookRankUpEnsyutsu;
class KirifukiKaifukuPop;
class KirifukiKaifukuDougaPop;
class WaterMC1;
class WaterMC2;
class FeverDougaPop;
class FeverKaihouPop;
class FeverResult;
class FeverNokoriMC;
class FeverNokoriFive;
class Kiri;
class WindowKey;
class OrderPop;
class OrderDougaPop;
class OrderCancelPop;
class OrderIrainushiPop;
class OrderKaihouPop;
class OrderStart;
class OrderSyousaiWaku;
class OrderBox;
class OrderHousyuuPop;
class OrderHousyuuDougaPop;
class OrderFriendPop;
class TicketGomiPop;
class SpoKaihouPop;
class Spo;
class Spo0;
class SpoTicket;
class SpoTicketMC;
class HouchiBonusPop;
class DougaMissPop;
class ReviewPop1;
class ReviewPop2;
class ReviewPop3;
class SharePop;
class TutorialPop;
class TutorialHaikei1;
class Yubi1;
class Yubi2;
class Moji;
class OpeningChara;
class OpeningFukidashi;
class OpeningButton;
class Opening2Pop;
class EndingEnsyutsu;
class Ending2Ensyutsu;

// The whole state of the main scene: the saved game state (with its new-game values as
// initialisers), the state of one scene instance, the state machines, the board grids, the
// flight records, the pools, the layout's placed children, the layer markers and one field per
// popup (null while closed). MainScene derives from it and adds the scene itself; the save and
// the header's money display work on the state alone, so they also run without a built scene.
//
// Public fields are the ones popups read (and a few write); the rest belong to the scene and
// its merge engine.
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

  // ---- Save and load (the keys and their ranges are the save's own table) -----------------
  // Writes every key of the game state into the store and flushes it once. Without a store
  // (no application object yet) it does nothing.
  void dataSave();
  // Sets every saved field from the store, each checked against its range and length; a
  // missing or bad value takes its new-game value.
  void dataLoad();

  // ---- Money format and income display ---------------------------------------------------
  static std::array<std::string, 3> getMoneySpecStringText(double value);
  // Caps money at MONEY_MAX (a NaN becomes 0), shows it in the header and sets the spawn
  // button's badge.
  void setMoney();
  // Recomputes the income per second from the board, shows it and raises specHiScore.
  void setSpec();
  // Whether the next spawn level can be bought now: below 200, reached on the board, paid for.
  bool isNextKaihouReady();
  // Shows a "!" badge blinking in step with every other, or hides it; it never takes input.
  void bikkuriVisible(const ClipPtr& badge, bool flg);

  // ---- Board model -----------------------------------------------------------------------
  // Reads the open tiles of the current book rank into `map` and, below the last book rank,
  // the experience it needs into `nextExp`. Without the tables nothing changes.
  void readMapData();

  // The save store and the data tables, through the application object (null without one).
  virtual MySqlLite* store() const;
  virtual Tables* tables() const;

  // =========================================================================================
  // Saved game state (new-game values)
  // =========================================================================================
  double money = 0;
  int bookRank = 1;
  int kirifukiRank = 1;
  int kirifuki = KIRIFUKI_MAX;
  int kirifukiKaifukuTime = 0;
  int kirifukiTicket = 0;
  int kinokoMaxRank = 1;
  int pageNo = 1;
  int pageNoMax = 1;
  // Fever records and the counts of the current or last fever.
  int feverKinokoMergeMax = 0;
  int feverKinokoSyutsugenMax = 0;
  int feverComboMax = 0;
  int feverKinokoMergeNum = 0;
  int feverKinokoSyutsugenNum = 0;
  int feverComboNum = 0;
  double feverBonus = 0;  // paid when the fever result closes, or by the next construction
  // Orders.
  int orderFlg = 0;
  int orderCharaNo = 0;
  int orderKinoko1Rank = 0;
  int orderKinoko2Rank = 0;
  int orderKinoko3Rank = 0;
  int orderKinoko1Num = 0;
  int orderKinoko2Num = 0;
  int orderKinoko3Num = 0;
  int orderKinoko1Max = 0;
  int orderKinoko2Max = 0;
  int orderKinoko3Max = 0;
  double orderHousyuu = 0;
  int orderHousyuuKinokoRank = 0;
  int orderInterval = 0;
  std::vector<int> orderCharaFriendPoint = std::vector<int>(ORDER_CHARA_PICTURE_MAX + 1, 0);
  int orderMessageNo = 0;
  int hanteiCellKinoko = 0;
  std::vector<int> jissekiFlg = std::vector<int>(JISSEKI_MAX + 1, 0);
  // Achievement counters, each held at JISSEKI_PARAM_MAX (playTime wraps to 0 instead).
  int playTime = 0;
  int gomiUseJisseki = 0;
  int gomiCancelJisseki = 0;
  int kinokoMergeJisseki = 0;
  int orderTasseiJisseki = 0;
  int suitekiKaisyuuJisseki = 0;
  int kirifukiUseJisseki = 0;
  int kinokoHasseiJisseki = 3;  // the merge tutorial's three pieces
  int feverNumJisseki = 0;
  int kinokoCharaTapJisseki = 0;
  int comboNumJisseki = 0;
  int comboMaxJisseki = 0;
  int houchiJisseki = 0;
  int cellFullJisseki = 0;
  int orderCharaFriendPointJisseki = 0;
  int kinokoKaihouJisseki = 0;
  int dougaJisseki = 0;
  int kinokoKaihouJisseki2 = 0;

  // =========================================================================================
  // State of this scene instance (not saved)
  // =========================================================================================
  double saUe = 0;     // extra visible height above the stage (-getStdY)
  double saShita = 0;  // the same below it
  Grid<int> map{};     // 1 open tile, 0 closed, for the current book rank
  double spec = 0;     // income per second of the board
  int kirifukiMax = KIRIFUKI_MAX;
  int kirifukiKaifukuFlg = 0;      // 1 while the emptied sprayer refills
  int kirifukiKaifukuTimeMax = 0;  // 900 while refilling
  int bikkuriFrame = 1;            // shared blink phase of every "!" badge, 1..65
  double houchiMoney = NaN;        // the idle bonus on offer
  // 1 once the matching rewarded video has paid for the current offer.
  int getRewardHouchiBonus = 0;
  int getRewardKirifuki = 0;
  int getRewardFever = 0;
  int getRewardOrder = 0;
  int getRewardOrderHousyuu = 0;
  // Fever state shown by the result popup.
  int feverEvent = 0;  // 0 none, 1-4 opening show, 5 running, 6-7 closing show, 8 result
  int feverKeikaFrame = 0;
  int feverKinokoMergeNew = 0;
  int feverKinokoSyutsugenNew = 0;
  int feverComboNew = 0;

  // =========================================================================================
  // Board clips and pools
  // =========================================================================================
  Grid<std::shared_ptr<Kinoko>> kinoko{};           // the piece on each tile (rank 0 empty)
  Grid<std::shared_ptr<Kinoko>> kinokoMergeTemp{};  // the stacked piece of each tile
  Grid<std::shared_ptr<Cell>> cell{};
  Grid<std::shared_ptr<CellMark>> cellMark{};
  Grid<std::shared_ptr<CellMark2>> cellMark2{};
  std::shared_ptr<Kinoko> kinokoTemp;  // the carried copy that follows the finger
  std::array<std::shared_ptr<BookJouka>, BOOK_JOUKA_MAX + 1> bookJouka{};
  std::array<std::shared_ptr<ComboMC>, COMBO_MC_MAX + 1> comboMC{};
  std::array<std::shared_ptr<ComboBonus>, COMBO_MC_MAX + 1> comboBonus{};
  std::array<std::shared_ptr<BookJoukaEnsyutsu>, BOOK_JOUKA_ENSYUTSU_MAX + 1> bookJoukaEnsyutsu{};
  std::array<std::shared_ptr<FeverEf>, FEVER_EF_MAX + 1> feverEf{};
  std::array<std::shared_ptr<OrderEne>, ORDER_ENE_MAX + 1> orderEne{};
  std::array<std::shared_ptr<KinokoMergeMC>, KINOKO_MERGE_GROUP_MAX + 1> kinokoMergeMC{};
  std::array<ClipPtr, KOKE_TOTAL + 1> kokeVec{};  // the moss patches in book-rank order
  std::array<std::shared_ptr<Chara>, PAGE_CHARA_MAX + 1> chara{};  // lineup places 1..5
  std::array<ClipPtr, PAGE_CHARA_MAX + 1> charaFukidashi{};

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

  // =========================================================================================
  // Popups, performances and transient clips (null while closed)
  // =========================================================================================
  std::shared_ptr<MenuPop> menuPop;
  std::shared_ptr<HelpPop> helpPop;
  std::shared_ptr<JissekiPop> jissekiPop;
  std::shared_ptr<JissekiOshirase> jissekiOshirase;
  std::shared_ptr<ZukanPop> zukanPop;
  std::shared_ptr<ZukanSyousaiPop> zukanSyousaiPop;
  std::shared_ptr<KinokoSyutsugenPop> kinokoSyutsugenPop;
  std::shared_ptr<KinokoKaihouKakuninPop> kinokoKaihouKakuninPop;
  std::shared_ptr<KinokoKaihouKanryouPop> kinokoKaihouKanryouPop;
  std::shared_ptr<NewKinokoEnsyutsu> newKinokoEnsyutsu;
  std::shared_ptr<NewKinokoHikari> newKinokoHikari;
  std::shared_ptr<Kinoko200Pop> kinoko200Pop;
  std::shared_ptr<BookRankUpEnsyutsu> bookRankUpEnsyutsu;
  std::shared_ptr<KirifukiKaifukuPop> kirifukiKaifukuPop;
  std::shared_ptr<KirifukiKaifukuDougaPop> kirifukiKaifukuDougaPop;
  std::shared_ptr<WaterMC1> waterMC1;
  std::shared_ptr<WaterMC2> waterMC2;
  std::shared_ptr<FeverDougaPop> feverDougaPop;
  std::shared_ptr<FeverKaihouPop> feverKaihouPop;
  std::shared_ptr<FeverResult> feverResult;
  std::shared_ptr<FeverNokoriMC> feverNokoriMC;
  std::shared_ptr<FeverNokoriFive> feverNokoriFive;
  std::shared_ptr<Kiri> kiri;
  std::shared_ptr<WindowKey> windowKey;
  std::shared_ptr<OrderPop> orderPop;
  std::shared_ptr<OrderDougaPop> orderDougaPop;
  std::shared_ptr<OrderCancelPop> orderCancelPop;
  std::shared_ptr<OrderIrainushiPop> orderIrainushiPop;
  std::shared_ptr<OrderKaihouPop> orderKaihouPop;
  std::shared_ptr<OrderStart> orderStart;
  std::shared_ptr<OrderSyousaiWaku> orderSyousaiWaku;
  std::shared_ptr<OrderBox> orderBox;
  std::shared_ptr<OrderHousyuuPop> orderHousyuuPop;
  std::shared_ptr<OrderHousyuuDougaPop> orderHousyuuDougaPop;
  std::shared_ptr<OrderFriendPop> orderFriendPop;
  std::shared_ptr<TicketGomiPop> ticketGomiPop;
  std::shared_ptr<SpoKaihouPop> spoKaihouPop;
  std::shared_ptr<Spo> spoMC;
  std::shared_ptr<Spo0> spo0Temp;
  std::shared_ptr<SpoTicket> spoTicket;
  std::shared_ptr<SpoTicketMC> spoTicketMC;
  std::shared_ptr<HouchiBonusPop> houchiBonusPop;
  std::shared_ptr<DougaMissPop> dougaMissPop;
  std::shared_ptr<ReviewPop1> reviewPop1;
  std::shared_ptr<ReviewPop2> reviewPop2;
  std::shared_ptr<ReviewPop3> reviewPop3;
  std::shared_ptr<SharePop> sharePop;
  std::shared_ptr<TutorialPop> tutorialPop;
  std::shared_ptr<TutorialHaikei1> tutorialHaikei1;
  std::shared_ptr<Yubi1> yubi1;
  std::shared_ptr<Yubi2> yubi2;
  std::shared_ptr<Moji> moji;
  std::shared_ptr<OpeningChara> openingChara;
  std::shared_ptr<OpeningFukidashi> openingFukidashi;
  std::shared_ptr<OpeningButton> openingButton;
  std::shared_ptr<Opening2Pop> opening2Pop;
  std::shared_ptr<EndingEnsyutsu> endingEnsyutsu;
  std::shared_ptr<Ending2Ensyutsu> ending2Ensyutsu;

 protected:
  friend class GameSave;

  // Copies the board's pieces into kinokoRank and kinokoTime by tile key (entry 0 stays 0).
  void kinokoToSaveVectors();

  // The application object: the save store, sounds, ads, scene flags, tables, taps and fps.
  Main* main = nullptr;
  int loadOK = 0;  // 1 when a saved game existed when the scene was built

  // =========================================================================================
  // Saved game state the popups do not read (new-game values)
  // =========================================================================================
  std::vector<int> kinokoRank = std::vector<int>(TILE_KEY_MAX + 1, 0);  // board ranks by tile key
  std::vector<int> kinokoTime = std::vector<int>(TILE_KEY_MAX + 1, 0);  // pieces' seconds counters
  double specHiScore = 0;
  int exp = 0;
  int feverTime = 0;      // seconds left in the running fever
  int feverInterval = 0;  // seconds until a fever can start again (below 0 counts as 0)
  int tutorialEvent = 0;  // bits of the finished tutorials
  double orderHousyuuTemp = 0;  // granted order reward not yet paid by its coins
  int orderButtonBikkuriVisibleKanryouFlg = 0;
  int ticketGomiNum = 0;
  int zukanBikkuriVisibleFlg = 0;
  int spo1No = 0, spo2No = 0, spo3No = 0;  // the dropper queue (0 until construction fills it)
  int spoInterval = 0;
  int spoFuka = 0;
  int opening2Flg = 0;
  int rankHyoujiFlg = 0;

  // =========================================================================================
  // Scene instance state
  // =========================================================================================
  int nextExp = 0;
  int playKeikaFrame = 0;
  int playFlgOnKeikaFrame = 0;
  int kinokoSyutsugenTime = 0;
  double ffAlpha = 0;
  int ffFlg = 0;
  double chudanTimeMoney = NaN;  // ms stamp the idle bonus counts from
  double chudanTimeOther = NaN;  // ms stamp the waits and spawning catch up from
  bool isDispInterAdMCKako = false;
  int kirifukiButtonDownFlg = 0;

  // Input latches: set by the handlers, read once a frame by the loop.
  int onButtonFlg = 0;
  int onButtonNo = 0;
  int onButtonDownFlg = 0;  // 1 press, 2 move
  int onButtonUpFlg = 0;    // 1 release, 2 left the scene
  int onKirifukiButtonDownFlg = 0;
  int onKirifukiButtonUpFlg = 0;
  double catchX = NaN, catchY = NaN;

  // Carrying a piece.
  int catchFlg = 0;
  int catchPlaceX = 0, catchPlaceY = 0;
  double catchX_kioku = NaN, catchY_kioku = NaN;
  int kinokoMoveOK = 0;
  int kinokoChangePlaceX = 0, kinokoChangePlaceY = 0;
  int spoCatchFlg = 0;
  int spoPlaceX = 0, spoPlaceY = 0;

  // Drag preview.
  bool kinokoMergeGuideFlg = false;
  int kinokoMergeGuidePlaceX = 0, kinokoMergeGuidePlaceY = 0;
  int kinokoMergeGuideNum = 0;

  // Board grids of the merge engine.
  Grid<int> kinokoMergeEvent{};       // group × 100 + merge state
  Grid<int> kinokoSearchFlg{};        // visited marks of the widening bonus search
  Grid<int> kinokoChangeEvent{};      // swap slide: 1 wait, 2 start, 3 sliding, 4 done
  Grid<int> kinokoMergeGuideEvent{};  // preview wobble: 1 marked, 2..6 moving
  FeverGrid<int> feverEfMap{};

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

  // Lineup, orders, snail, moss.
  std::array<int, KINOKO_MAX + 1> kinokoUseFlg{};  // ranks the lineup showed
  int orderFriendFlg = 0;
  int orderHousyuuKinokoPlaceX = 0, orderHousyuuKinokoPlaceY = 0;
  std::array<int, BOOK_JOUKA_ENSYUTSU_MAX + 1> bookJoukaEnsyutsuKokeNo{};
  int gomiCancelPlaceX = 0, gomiCancelPlaceY = 0;

  // Frame counters of the sequences.
  int orderHousyuuKinokoKeikaFrame = 0;
  std::array<int, ORDER_ENE_MAX + 1> orderEneKeikaFrame{};
  std::array<int, PAGE_CHARA_MAX + 1> charaJumpKeikaFrame{};
  std::array<int, BOOK_JOUKA_MAX + 1> bookJoukaKeikaFrame{};
  int tutorialOpeningKeikaFrame = 0;
  int tutorialMergeKeikaFrame = 0;
  int ending2KeikaFrame = 0;
  int gomiFukidashiKeikaFrame = 0;

  // =========================================================================================
  // Sequences: 0 idle; other code starts one with 1, the loop does at most one step a frame
  // =========================================================================================
  int bookRankUpEvent = 0;         // 1 performance, 2 moss clearing or sprayer gain, 3 moss fades
  int newKinokoEvent = 0;          // the show of a new best kind
  int orderCharaEvent = 0;         // visiting customer: 1 set up, 2 walking, 3 arrived, 4 standing
  std::array<int, ORDER_ENE_MAX + 1> orderEneEvent{};  // 1 waiting, 2 flying, 3 arrived, 4 fading
  int orderHousyuuKinokoEvent = 0;                     // 1 waiting, 2 flying, 3 glow fades
  int gomiEvent = 0;                                   // the snail chewing
  int gomiCancelEvent = 0;                             // give-back: 1 start, 2 flying, 3 landed
  std::array<int, PAGE_CHARA_MAX + 1> kinokoUseEvent{};  // walk-in: 1 set up, 2 walking, 3 greeting
  std::array<int, PAGE_CHARA_MAX + 1> charaJumpEvent{};  // 1 while hopping
  std::array<int, BOOK_JOUKA_MAX + 1> bookJoukaEvent{};  // exp particle 1..5
  int ending2Event = 0;
  int tutorialOpening = 0;   // 0..15
  int tutorialMerge = 0;     // 0..7
  int tutorialKirifuki = 0;  // 0..5
  int tutorialKaihou = 0;    // the rest: 0 waiting, 1 starting, 2 showing
  int tutorialTani = 0;
  int tutorialFever = 0;
  int tutorialOrder = 0;
  int tutorialGomi = 0;
  int tutorialSpo = 0;
  int tutorialHantei = 0;

  // =========================================================================================
  // Flights of the board pieces, the stacked pieces, the exp particles, the lineup and the
  // snail's give-back
  // =========================================================================================
  Grid<Flight> kinokoFlight{};
  Grid<Flight> kinokoMergeTempFlight{};
  std::array<Flight, BOOK_JOUKA_MAX + 1> bookJoukaFlight{};
  std::array<Flight, PAGE_CHARA_MAX + 1> charaFlight{};
  Flight kinokoGomiFlight;

 private:
  double moneyShown_ = 0;  // money at the last setMoney, to fall back on
};

}  // namespace mellowcap
