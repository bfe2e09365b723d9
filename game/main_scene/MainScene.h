#pragma once
#include <memory>
#include <string>

#include "app/IFScene.h"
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
  bool isLoopAttached() const { return loopOn_; }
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
  void changeSyutsugenKinoko(int level);
  void setCharaXY();
  // Sprayer display and bubbles, touch judgement.
  void kirifukiKaifukuTimeUpdate();
  void kirifukiFukidashiUpdate();
  void gomiFukidashiUpdateMergeFuka();
  void gomiFukidashiUpdate(bool shown);
  void changeHantei();
  int getMapAki() const;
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
  void bookJoukaPhase() {}
  void bookRankUpPhase() {}
  void comboLabelPhase();
  void spoAnimationPhase() {}
  void newKinokoPhase() {}
  void rankLabelPhase() {}
  void feverPhase() {}
  void lineupPhase() {}
  void visitorPhase() {}
  void orderEnePhase() {}
  void orderHousyuuKinokoPhase() {}
  void gomiPhase() {}
  void openingTutorialPhase();
  void popupPollingPhase() {}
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
  // A named child (a dotted path) of a placed clip, or null.
  static ClipPtr childClip(const ClipPtr& parent, const std::string& path);

  bool loopOn_ = false;
  bool gameTimeRuns_ = false;
  bool constructed_ = false;
};

}  // namespace mellowcap
