#pragma once
#include <array>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/IFScene.h"
#include "app/IFSceneClass.h"
#include "app/SceneLoop.h"
#include "app/Tutility.h"
#include "game/main_scene/Achievements.h"
#include "game/main_scene/Board.h"
#include "game/main_scene/Book.h"
#include "game/main_scene/CarryDrop.h"
#include "game/main_scene/Dropper.h"
#include "game/main_scene/Fever.h"
#include "game/main_scene/Hud.h"
#include "game/main_scene/Lineup.h"
#include "game/main_scene/MainSceneState.h"
#include "game/main_scene/MergeEngine.h"
#include "game/main_scene/MoneyFormat.h"
#include "game/main_scene/Orders.h"
#include "game/main_scene/PopupPolling.h"
#include "game/main_scene/Snail.h"
#include "game/main_scene/SpawnWindow.h"
#include "game/main_scene/Sprayer.h"
#include "game/main_scene/Wallet.h"
#include "game/main_scene/TimeAway.h"
#include "game/main_scene/Tutorials.h"
#include "platform/display/Clip.h"

namespace platform {
struct PointerEvent;
}

namespace mellowcap {

// The main scene: the board, the header and footer, the lineup, the snail and every popup over
// them. A clip of the art library (its layout "MainScene" places the header, the footer, the
// buttons and the layer markers) over what the scene holds itself (MainSceneState: its layout
// children, layer markers, visible area, input latches and clocks). Each feature's state, saved
// and unsaved, and its per-frame steps live in a room of its own (Board, MergeEngine, CarryDrop,
// Sprayer, Snail, Fever, Lineup, Book, Hud, Wallet, Achievements, Orders, Dropper, TimeAway,
// Tutorials, PopupPolling) that the scene owns; `play_loop` calls their phases in a fixed order.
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
  static std::shared_ptr<MainScene> create(GameServices& services);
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

  // Whether a performance holds the board: the book's rank-up, the show of a new kind, or the
  // fever's closing and its result. Merges wait while one runs.
  bool performanceUnderWay() const;
  // Whether something holds the board: such a performance, the snail giving a piece back, the
  // last-kind notice, the idle bonus or an order's reward (its popup, or its mushroom on the
  // way). Then no piece is picked up, the sprayer does not spray and game time stands. A
  // feature that holds the board adds itself here.
  bool isBoardHeld() const;

  // Whether play_loop is attached to the frame event.
  bool isLoopAttached() const { return loop_.attached(); }
  // Whether game time ran in the last frame.
  bool isGameTimeRunning() const { return gameTimeRuns_; }

  // ---- The rooms ---------------------------------------------------------------------------
  Board& board() { return board_; }
  const Board& board() const { return board_; }
  MergeEngine& merge() { return merge_; }
  const MergeEngine& merge() const { return merge_; }
  CarryDrop& carry() { return carry_; }
  const CarryDrop& carry() const { return carry_; }
  Sprayer& sprayer() { return sprayer_; }
  const Sprayer& sprayer() const { return sprayer_; }
  Snail& snail() { return snail_; }
  const Snail& snail() const { return snail_; }
  Fever& fever() { return fever_; }
  const Fever& fever() const { return fever_; }
  Lineup& lineup() { return lineup_; }
  const Lineup& lineup() const { return lineup_; }
  Book& book() { return book_; }
  const Book& book() const { return book_; }
  Dropper& dropper() { return dropper_; }
  const Dropper& dropper() const { return dropper_; }
  Hud& hud() { return hud_; }
  const Hud& hud() const { return hud_; }
  SpawnWindow& spawnWindow() { return spawnWindow_; }
  const SpawnWindow& spawnWindow() const { return spawnWindow_; }
  PopupPolling& popups() { return popups_; }
  const PopupPolling& popups() const { return popups_; }
  Achievements& achievements() { return achievements_; }
  const Achievements& achievements() const { return achievements_; }
  Wallet& wallet() { return wallet_; }
  const Wallet& wallet() const { return wallet_; }
  Orders& orders() { return orders_; }
  const Orders& orders() const { return orders_; }

  // ---- Save and load (the keys and their ranges are the save's own table) -----------------
  // Writes every key of the game state, the scene's and the rooms', into the store and
  // flushes it once. Without a store (no application object yet) it does nothing.
  void dataSave();
  // Sets every saved field from the store, each checked against its range and length; a
  // missing or bad value takes its new-game value.
  void dataLoad();
  TimeAway& timeAway() { return timeAway_; }
  const TimeAway& timeAway() const { return timeAway_; }
  Tutorials& tutorials() { return tutorials_; }
  const Tutorials& tutorials() const { return tutorials_; }

  // ---- Display setters shared by the rooms and the popups ------------------------------------
  static std::array<std::string, 3> getMoneySpecStringText(double value) {
    return MoneyFormat::getMoneySpecStringText(value);
  }
  void setMoney() { wallet_.setMoney(); }
  void setSpec() { wallet_.setSpec(); }
  void bikkuriVisible(const ClipPtr& badge, bool flg) { hud_.bikkuriVisible(badge, flg); }
  void setBookRankMC() { book_.setBookRankMC(); }
  void setRankHyouji(const std::shared_ptr<Kinoko>& piece) { hud_.setRankHyouji(piece); }
  void setFeverEf() { fever_.setFeverEf(); }
  void setComboBonus(int x, int y) { hud_.setComboBonus(x, y); }
  std::shared_ptr<platform::Clip> setCharaMC(int rank) { return hud_.setCharaMC(rank); }
  std::shared_ptr<platform::Clip> setOrderCharaMC(int no) { return hud_.setOrderCharaMC(no); }
  // The one achievement check (the achievements' own).
  void jissekiUpdate(int jissekiNo, int value) { achievements_.jissekiUpdate(jissekiNo, value); }
  // The last step of every video reward: one more watched video, and its achievements.
  void countVideoReward() { achievements_.countVideoReward(); }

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

  // ---- The dropper's queue ------------------------------------------------------------------
  void setSpo() { dropper_.setSpo(); }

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

  // ---- Time away: the pause stamps (the menu's opening replay writes them too) -------------
  void chudan_money() { timeAway_.chudan_money(); }
  void chudan_other() { timeAway_.chudan_other(); }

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
  void prepareSnail();
  void setInputOffForDecor();

  // The scene's own phases: the clocks, the button codes and the badges' blink.
  void playTimePhase();
  bool computeGameTimeRuns() const;
  void gameTimePhase();
  void playedSecond();
  void buttonPhase();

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

  friend class Board;
  friend class MergeEngine;
  friend class CarryDrop;
  friend class Sprayer;
  friend class Snail;
  friend class Fever;
  friend class Lineup;
  friend class Book;
  friend class Hud;
  friend class Dropper;
  friend class PopupPolling;
  friend class Achievements;
  friend class Wallet;
  friend class Orders;
  friend class TimeAway;
  friend class Tutorials;
  friend class SpawnWindow;

  Board board_{*this};
  MergeEngine merge_{*this};
  CarryDrop carry_{*this};
  Sprayer sprayer_{*this};
  Snail snail_{*this};
  Fever fever_{*this};
  Lineup lineup_{*this};
  Book book_{*this};
  Hud hud_{*this};
  Dropper dropper_{*this};
  SpawnWindow spawnWindow_{*this};
  PopupPolling popups_{*this};
  Achievements achievements_{*this};
  Wallet wallet_{*this};
  Orders orders_{*this};
  TimeAway timeAway_{*this};
  Tutorials tutorials_{*this};

  SceneLoop loop_{*this};
  bool gameTimeRuns_ = false;
  bool constructed_ = false;
};

}  // namespace mellowcap
