#pragma once
#include <initializer_list>
#include <memory>
#include <string>

#include "app/IFScene.h"
#include "app/SceneLoop.h"
#include "app/IFSceneClass.h"
#include "app/Tutility.h"
#include "game/main_scene/MainSceneState.h"
#include "platform/display/Clip.h"

namespace platform {
struct PointerEvent;
}

namespace mellowcap {

// The main scene: the board, the header and footer, the lineup, the snail and every popup over
// them. A clip of the art library (its layout "MainScene" places the header, the footer, the
// buttons and the layer markers) that owns the whole game state (MainSceneState) and runs the
// game's per-frame loop.
//
// The constructor makes a bare scene; `create` builds it over its layout and runs the scene's
// construction (new game or load), which is what the scene controller calls. Input handlers only
// latch codes; `play_loop` acts on them once a frame.
class MainScene : public platform::Clip, public IFScene, public MainSceneState {
 public:
  static constexpr const char* kSymbol = "MainScene";

  MainScene();
  ~MainScene() override;

  // A main scene built over its layout and constructed, as the scene controller makes it.
  static std::shared_ptr<MainScene> create();
  static IFSceneClass sceneClass();

  std::string className() const override { return "MainScene"; }

  // ---- Scene hooks ------------------------------------------------------------------------
  void _start() override;
  void play_loop() override;
  void _remove() override;
  void _delete() override;
  void _taiki() override;
  void _fukki() override;
  void _chudan() override;
  void _active() override;

  // Whether play_loop is attached to the frame event.
  bool isLoopAttached() const { return loop_.attached(); }
  // Whether game time ran in the last frame (phase 2).
  bool isGameTimeRunning() const { return gameTimeRuns_; }

  // ---- Display setters shared by the loop, the merge engine and the popups ----------------
  void setBookRankMC();
  void setRankHyouji(const std::shared_ptr<Kinoko>& piece);
  void setFeverEf();
  // A combo-bonus label over tile (column x, row y) in the first free place; none when all ten
  // play.
  void setComboBonus(int x, int y);
  // The character clip of a rank (1..200) or null; the customer clip of a number (1..5) or null.
  std::shared_ptr<platform::Clip> setCharaMC(int rank);
  std::shared_ptr<platform::Clip> setOrderCharaMC(int no);
  // The one achievement check: marks a newly reached achievement, plays its sound, shows the
  // goals badge and the toast, and refreshes an open achievements popup.
  void jissekiUpdate(int jissekiNo, int value);
  // Every achievement 1..36 tested against its counter, in order.
  void jissekiUpdateAll();
  // Whether some achievement is reached and not yet seen.
  bool hasUnseenJisseki() const;
  // The counter an achievement compares (0 for the unused slots).
  int jissekiValue(int jissekiNo) const;

  // The owner's release of a clip it made: stopped, hidden, its own release, out of the tree and
  // the field emptied. An empty field is passed over.
  template <class T>
  static void releaseClip(std::shared_ptr<T>& clip) {
    if (!clip) return;
    Tutility::_stopAllClips(clip.get());
    clip->visible = false;
    clip->_delete();
    if (auto* parent = clip->parent()) parent->removeChild(clip.get());
    clip = nullptr;
  }


  // The owner's poll of one popup field, once a frame: while the popup runs (`stat` 1) its
  // `_loop`, then `act` on its latched code (none for 0), which is then cleared; once it has
  // ended, its `_delete` and the field emptied.
  template <class T, class Act>
  static void pollPopup(std::shared_ptr<T>& popup, Act act) {
    if (!popup) return;
    if (popup->stat == 1) {
      popup->_loop();
      if (popup->onButtonFlg != 0) act(popup->onButtonFlg);
      if (popup) popup->onButtonFlg = 0;
    } else {
      popup->_delete();
      popup = nullptr;
    }
  }

  // A named child (a dotted path) of a placed clip, or null.
  static ClipPtr childClip(const ClipPtr& parent, const std::string& path);
  // The same for any named child (shapes and texts too).
  static std::shared_ptr<platform::DisplayObject> childObject(const ClipPtr& parent, const std::string& path);

  // ---- Dropper queue and orders (the rest of these features come with their own screens) --
  void setSpo();
  void setOrder();

  // ---- Input handlers: each only latches ----------------------------------------------------
  void onDown(platform::PointerEvent& e);
  void onMove(platform::PointerEvent& e);
  void onUp(platform::PointerEvent& e);
  void onOut(platform::PointerEvent& e);
  void onKirifukiButtonDown(platform::PointerEvent& e);
  void onKirifukiButtonUp(platform::PointerEvent& e);
  void onKirifukiButtonOut(platform::PointerEvent& e);
  void onKinoko(platform::PointerEvent& e);
  void onChara(platform::PointerEvent& e);
  void latchButton(int code) { onButtonFlg = code; }

  // ---- core play (press, drag, release, merge engine, spawning, sprayer) ----
  // Loop phases 4 to 12.
  void pressAndDragPhase();
  void kirifukiPressPhase();
  void buttonPhase();
  void releasePhase();
  void kirifukiReleasePhase();
  void cellMarkPulsePhase();
  void mergeDriverPhase();
  void kinokoChangePhase();
  void mergeGuidePhase();
  // Spawning and the lineup.
  void kinokoSyutsugen();
  // The rank for a draw d of 1..100 under the window top in force; the spawned rank's
  // character hops and the spawn is counted.
  int kinokoSyutsugenPer(int d);
  void changeSyutsugenKinoko(int level);
  void setCharaXY();
  // Where slot i (1..n) of a lineup of n characters stands: on a place, or midway between two.
  static platform::Point lineupPlace(int i, int n);
  // A character's bubble pops up with a greeting drawn at random.
  void greetInBubble(const ClipPtr& bubble);
  void setKinokoSyutsugenButton();
  // Sprayer display and bubbles, touch judgement.
  void kirifukiStart();
  void kirifukiKaifukuTimeUpdate();
  void kirifukiKaifukuKanryou();
  void kirifukiFukidashiUpdate();
  void gomiFukidashiUpdateMergeFuka();
  void gomiFukidashiUpdate(bool shown);
  void changeHantei();
  int getMapAki() const;
  // 1 when every open tile holds a mushroom and no rank is there three times.
  int kinokoMergeFukaKensyutsu() const;
  // The first open, empty, merge-idle tile in row order; false when there is none.
  bool firstFreeTile(int& x, int& y) const;
  // Whether a tile can take a new piece: on the board, open, empty and in no merge.
  bool isFreeTile(int x, int y) const;

  // The merge engine.
  // Flood fill of group g from tile (x, y): found tiles go to MERGE_FOUND and are counted.
  void kinokoMerge(int x, int y, int g);
  void kinokoMergeFlgChange(bool on, int g);
  void kinokoSearchFlgClear();
  void kinokoBonus(int x, int y, int searchNum, bool firstFlg, int g);
  void kinokoBonusSamePlace(int x, int y, int g);
  // Direction code 0..8 toward which a piece of `rank` placed next to (x, y) joins three.
  int kinokoRensaHoukouHandan(int x, int y, int rank) const;
  // A merge check at tile (x, y) with a start count of 1 or 2. Takes the first free group and
  // returns it when a merge step starts; 0 when the check found fewer than three or no group
  // was free.
  int kinokoMergeStart(int x, int y, int startNum);
  int freeMergeGroup() const;
  bool anyMergeGroupOn() const;
  // The drag preview's flood fill from (x, y) with the carried rank.
  void kinokoMergeGuide(int x, int y);
  // Every preview state 0, every mark hidden, every piece back on its tile, preview off.
  void kinokoMergeGuideReset(bool hideCellMark2);
  // A drop: flg 1 moves the carried piece onto the target, anything else swaps the two.
  void kinokoChange(const std::shared_ptr<Kinoko>& current, const std::shared_ptr<Kinoko>& target, int flg);
  // The scene's hit test of two boxes by their stage origins and sizes.
  static bool collision(const platform::DisplayObject& a, const platform::DisplayObject& b);
  // The first open tile whose drop box the box touches; false when none does.
  bool boardHitTest(const platform::DisplayObject& box, int& x, int& y) const;

  // Flights: a start from where the sprite stands toward (endX, endY), then one step a frame
  // that also does the arrival.
  void startKinokoFlight(double endX, double endY, int x, int y);
  void stepKinokoFlight(int x, int y);
  void startKinokoMergeTempFlight(double endX, double endY, int x, int y);
  void stepKinokoMergeTempFlight(int x, int y);
  void startBookJoukaFlight(double endX, double endY, int i);
  void stepBookJoukaFlight(int i);
  void startCharaFlight(double endX, double endY, int i);
  void stepCharaFlight(int i);
  void startKinokoGomiFlight(double endX, double endY);
  void stepKinokoGomiFlight();

 protected:
  void pickUpKinoko(int key);
  void placeKinokoTemp();
  bool snailRefuses(int rank) const;
  bool isWantedRank(int rank) const;
  bool snailShowsTicket() const;
  void gomiStay();
  void feedGomi();
  void releaseNewKinokoMarks();
  void mergeArrival(int x, int y, int g);
  void mergeTilePass();
  void mergeGroupPass();
  bool mergePerformanceUnderWay() const;
  bool groupHasState(int g, bool countArrived) const;
  // Every tile of group g whose state is one of `from` goes to state `to` (0: idle).
  void setGroupStates(int g, std::initializer_list<int> from, int to);
  bool tryMergeStep(int x, int y, int g, int startNum);
  void placeBonusPiece(int x, int y, int rank, bool isNew, int g);
  void showPieceRank(const std::shared_ptr<Kinoko>& piece);
  void emptyPiece(const std::shared_ptr<Kinoko>& piece);
  bool kirifukiUseAllowed() const;
  void setControlsLocked(bool locked);
  // Copy's size of picture for the float above the finger.
  double kinokoTempPictureHeight() const;

 public:
  // ---- end of core play ----

  // ---- Features of later screens: named steps the construction and the loop call ----------
  void houchiBonus();
  void houchiOther();
  void chudan_money();
  void chudan_other();

  // The latches, for the tests and the headless scenarios.
  int latchedButton() const { return onButtonFlg; }
  int latchedButtonNo() const { return onButtonNo; }
  int latchedDown() const { return onButtonDownFlg; }
  int latchedUp() const { return onButtonUpFlg; }

 protected:
  void bindChildren() override;

  // Construction (new game or load), in its steps.
  void construct();
  void registerHandlers();
  void buildLineup();
  void buildMoss();
  void buildCells();
  void buildPieces();
  void buildExpMeter();
  void readOpenTiles();
  void restoreSprayer();
  void restoreFever();
  void restoreOrders();
  void restoreDropper();
  void prepareSnail();
  void offerReview();
  void setInputOffForDecor();

  // Loop phases 1 to 3 and the tail.
  void playTimePhase();
  bool computeGameTimeRuns() const;
  void gameTimePhase();
  void playedSecond();
  void kirifukiRefillSecond();
  void feverSecond();
  void orderSecond();
  void spoSecond();
  // The phases whose features come with later screens: named, empty until then.
  void bookJoukaPhase();
  // The book's meter shows exp / nextExp (full without a next rank).
  void setBookMeter();
  void startBookRankUp();
  void bookRankUpPhase() {}
  void comboLabelPhase();
  void spoAnimationPhase() {}
  void newKinokoPhase();
  void rankLabelPhase();
  void feverPhase();
  // The running fever's frame: the lineup's dance, the border sparkles, the end and the
  // last-five-seconds count.
  void feverRunning();
  // The poll of the fever result (popup order 7): its OK pays the fever bonus and closes it.
  void pollFeverResult();
  void lineupPhase();
  void visitorPhase() {}
  void orderEnePhase() {}
  void orderHousyuuKinokoPhase() {}
  void gomiPhase();
  void openingTutorialPhase();
  void popupPollingPhase();
  // The polls of the new-kind show and the last-kind notice (popup order 4 and 5).
  void pollNewKinokoEnsyutsu();
  void pollKinoko200Pop();
  void orderSyousaiWakuPhase() {}
  void bikkuriFramePhase();
  void interAdMusicPhase() {}

  // Attaches or detaches play_loop (never twice).
  void setLoop(bool on);

  // The application's frame rate.
  int fps() const;
  void playSE(const std::string& name) const;
  void playBGM(const std::string& name) const;

  // The release of _delete, in its steps.
  void releaseAll();

  // Inserts a clip just below a layer marker, so it lands above what that layer holds.
  void insertBelow(const ClipPtr& marker, const std::shared_ptr<platform::DisplayObject>& clip);

  SceneLoop loop_{*this};
  bool gameTimeRuns_ = false;
  bool constructed_ = false;
};

}  // namespace mellowcap
