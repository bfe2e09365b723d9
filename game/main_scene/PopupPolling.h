#pragma once
#include <memory>

#include "platform/art/Library.h"

#include "game/main_scene/MainSceneRoom.h"

namespace platform {
class Clip;
class DisplayObject;
}  // namespace platform

namespace mellowcap {

class BookRankUpEnsyutsu;
class FeverKaihouPop;
class FeverDougaPop;
class KirifukiKaifukuDougaPop;
class KirifukiKaifukuPop;
class MenuPop;
class HouchiBonusPop;
class JissekiPop;
class EndingEnsyutsu;
class Ending2Ensyutsu;
class TicketGomiPop;
class ReviewPop1;
class ReviewPop2;
class ReviewPop3;
class KinokoKaihouKakuninPop;
class KinokoKaihouKanryouPop;
class KinokoSyutsugenPop;

// The popups and performances over the scene (each field null while closed) and their polls,
// once a frame in their fixed order.
class PopupPolling : public MainSceneRoom {
 public:
  using MainSceneRoom::MainSceneRoom;

  void popupPollingPhase();

  // The one way a popup opens over the scene: the sound of the action that opens it (none for
  // an empty name), a new popup of class T in its field, inserted just below the layer marker,
  // then `start(popup)`. A field still holding an open popup refuses the opening (false, no
  // sound); one whose run has ended is released first. A single-instance popup
  // (`T::kSingleInstance`) is reused while its field is set: inserted again below the marker,
  // which brings it to the top of that layer, and started again, whatever part of its run
  // it was in.
  template <class T, class Start>
  bool openPopup(std::shared_ptr<T>& field, const std::string& sound, const std::shared_ptr<platform::Clip>& marker,
                 Start start) {
    constexpr bool reused = requires { requires T::kSingleInstance; };
    if (field && !reused) {
      if (field->stat == 1) return false;
      stopEverything(*field);
      field->visible = false;
      field->_delete();
      takeOut(*field);
      field = nullptr;
    }
    if (!sound.empty()) playSound(sound);
    if (!field) field = platform::art::Library::shared().make<T>(T::kSymbol);
    placeBelow(marker, field);
    start(*field);
    return true;
  }
  // The close convention: the button's sound, the closing run from the popup's close frame,
  // and its panel (`pop` unless the popup says otherwise) deaf to taps. The field stays set
  // until the poll finds the run ended.
  template <class T>
  void closePopup(const std::shared_ptr<T>& popup, const std::string& sound, const std::shared_ptr<platform::Clip>& panel) {
    playSound(sound);
    popup->gotoAndPlay(T::CLOSE_FRAME);
    makeDeaf(panel);
  }
  // The moments of play whose close may bring an interstitial.
  enum class CloseMoment { NewKinoko, BookRankUp, FeverResult, OrderReward };
  // Whether closing `moment` now brings an interstitial: outside store-review mode, at least
  // 30 s since the last one, a best rank of 3 or more, and for some moments no fever running.
  bool wantsInterAtClose(CloseMoment moment) const;
  // Asks the scene controller for the moment's interstitial when `wantsInterAtClose` says so.
  void interAtClose(CloseMoment moment);
  // The scene's own music: the fever tune while the caller counts a fever as running, else the
  // main tune.
  void playMainBGM(bool fever);
  // The music around the static interstitial: the time-away tune when it comes up, and when it
  // goes the music of what is under way (the new-kind show, a fever, or play).
  void interAdMusicPhase();
  // Whether the static interstitial stood at the end of the last frame.
  bool isDispInterAdMCKako = false;
  // The video-failure notice, opened (or restarted) below the marker with its sound.
  void openDougaMissPop(const std::shared_ptr<platform::Clip>& marker);
  void pollDougaMissPop();
  // The notice that the fever has become available, with the unlock chime; false while one is
  // still open.
  bool openFeverKaihouPop();
  void pollFeverKaihouPop();
  // The sprayer bubble: the refill screen opens.
  void openKirifukiKaifukuPop();
  // The refill screen (popup order 10): the droplets under the finger, its OK and its
  // refill-now button.
  void pollKirifukiKaifukuPop();
  // The refill offer (popup order 11): a ticket or a video, and its close.
  void pollKirifukiKaifukuDougaPop();
  // The refill offer, when it is open and not yet closing, closes and takes no more taps.
  void closeKirifukiKaifukuDougaPop();
  // The fever's video button: the offer to start the fever now.
  void openFeverDougaPop();
  // The fever offer (popup order 12): its video button and its close.
  void pollFeverDougaPop();
  // The menu button: the menu over the table.
  void openMenuPop();
  // The menu (popup order 15): the sound switch, the store page, sharing, the publisher's page,
  // the judgement of touches and its close.
  void pollMenuPop();
  // The snail's ticket notice (popup order 32), with the ticket count it shows; OK closes it.
  void openTicketGomiPop();
  void pollTicketGomiPop();
  // The idle bonus (popup order 17): its video doubles the bonus, its close pays it.
  void pollHouchiBonusPop();
  // On entry from the title, once game time runs and the loading cover is gone: the idle bonus
  // is offered, once per entry.
  void arrivalStep();
  // The help button: the viewer at page 1.
  void openHelpPop();
  void pollHelpPop();
  // The video button of a rewarded-video offer: "se_button"; with a video ready it plays under
  // `placement` and answers the offer, whose video button goes deaf; without one the
  // video-failure notice opens below `noticeMarker`.
  void videoOfferStep(RewardedVideoPopup& offer, const std::string& placement,
                      const std::shared_ptr<platform::Clip>& noticeMarker);
  // The spawn button: the spawn window opens on the top in force (one window at a time).
  void openKinokoSyutsugenPop();
  // The spawn window, the unlock question and the unlock news (popup order 1 to 3); their
  // codes go to the spawn window's room.
  void pollKinokoSyutsugenPop();
  void pollKinokoKaihouKakuninPop();
  void pollKinokoKaihouKanryouPop();
  // The polls of the new-kind show and the last-kind notice (popup order 4 and 5).
  void pollNewKinokoEnsyutsu();
  void pollKinoko200Pop();
  // The book's rank-up (popup order 6): its OK plays it and its layers out.
  void pollBookRankUpEnsyutsu();
  // Whether the loading cover or the static interstitial stands over the scene.
  bool screenCovered() const;
  // The poll of the fever result (popup order 7): its OK pays the fever bonus and closes it.
  void pollFeverResult();
  // The encyclopedia's list and detail page (popup order 8 and 9).
  void pollZukanPop();
  void pollZukanSyousaiPop();
  // The share composer (popup order 16): its send buttons hand the message and the picture to
  // the share sheet, its close button closes it.
  void pollSharePop();
  // A share button of a popup or performance: the composer opens just below the marker (the
  // performance marker over a performance, else the popup marker) and composes from whatever
  // is open on the scene; the screen that offered the share stays open beneath it.
  void shareStep(const std::shared_ptr<platform::Clip>& marker);
  // The book button: the list opens at page 1 (one list at a time).
  void openZukanPop();
  // The goals button: the goals list at page 1 (one list at a time).
  void openJissekiPop();
  // The goals list (popup order 30): share, close, select, next and previous page.
  void pollJissekiPop();
  // The review question, once a save, from REVIEW_KINOKO_MAX unlocked levels and outside
  // store-review mode: opened, and the store key REVIEW_KEY written at once.
  void offerReview();
  // The question, the invitation to review and the thank-you (popup order 33 to 35).
  void pollReviewPop1();
  void pollReviewPop2();
  void pollReviewPop3();

  // The first ending (popup order 41), over the performances: opened by the unlock of rank 99
  // and the menu; its share and OK.
  void openEnding1();
  void pollEndingEnsyutsu();
  // The second ending (popup order 42), opened by the unlock of rank 200 and the menu, with its
  // dialogue: one step a frame while it is open, the first mushroom's three lines in a bubble on
  // its panel, each moved on by a tap on the bubble once written; the OK comes after the last.
  // The bubble is the one the opening uses (`Tutorials::openingFukidashi`) and goes with the
  // ending.
  void openEnding2();
  void pollEnding2Ensyutsu();

  int ending2Event = 0;       // the dialogue's step, 0 to 9 (not saved)
  int ending2KeikaFrame = 0;  // frames counted toward the dialogue's repeated cue
  static constexpr int ENDING2_SIGH_FRAMES = 72;
  static constexpr int ENDING2_HEART_FRAMES = 36;

  static constexpr const char* REVIEW_KEY = "review";
  static constexpr int REVIEW_KINOKO_MAX = 10;
  void newKinokoPhase();
  // The order screens (popup order 19 to 25, 27 and 28): each calls the orders' room on its
  // codes.
  void pollOrderPop();
  void pollOrderCancelPop();
  void pollOrderIrainushiPop();
  void pollOrderBox();
  void pollOrderDougaPop();
  void pollOrderHousyuuPop();
  void pollOrderHousyuuDougaPop();
  void pollOrderFriendPop();
  void pollOrderStart();
  // The customer list, over the offer or the wait.
  void openOrderIrainushiPop();

  int newKinokoEvent = 0;          // the show of a new best kind
  std::shared_ptr<JissekiOshirase> jissekiOshirase;
  std::shared_ptr<KinokoSyutsugenPop> kinokoSyutsugenPop;
  std::shared_ptr<KinokoKaihouKakuninPop> kinokoKaihouKakuninPop;
  std::shared_ptr<KinokoKaihouKanryouPop> kinokoKaihouKanryouPop;
  std::shared_ptr<NewKinokoEnsyutsu> newKinokoEnsyutsu;
  std::shared_ptr<Kinoko200Pop> kinoko200Pop;
  std::shared_ptr<BookRankUpEnsyutsu> bookRankUpEnsyutsu;
  std::shared_ptr<FeverResult> feverResult;
  std::shared_ptr<FeverNokoriMC> feverNokoriMC;
  std::shared_ptr<FeverNokoriFive> feverNokoriFive;
  std::shared_ptr<Kiri> kiri;
  std::shared_ptr<WindowKey> windowKey;
  std::shared_ptr<ZukanPop> zukanPop;
  std::shared_ptr<ZukanSyousaiPop> zukanSyousaiPop;
  std::shared_ptr<FeverKaihouPop> feverKaihouPop;
  std::shared_ptr<KirifukiKaifukuPop> kirifukiKaifukuPop;
  std::shared_ptr<KirifukiKaifukuDougaPop> kirifukiKaifukuDougaPop;
  std::shared_ptr<FeverDougaPop> feverDougaPop;
  std::shared_ptr<MenuPop> menuPop;
  std::shared_ptr<HouchiBonusPop> houchiBonusPop;
  std::shared_ptr<SharePop> sharePop;
  std::shared_ptr<DougaMissPop> dougaMissPop;
  std::shared_ptr<HelpPop> helpPop;
  std::shared_ptr<JissekiPop> jissekiPop;
  std::shared_ptr<EndingEnsyutsu> endingEnsyutsu;
  std::shared_ptr<Ending2Ensyutsu> ending2Ensyutsu;
  std::shared_ptr<TicketGomiPop> ticketGomiPop;
  std::shared_ptr<ReviewPop1> reviewPop1;
  std::shared_ptr<ReviewPop2> reviewPop2;
  std::shared_ptr<ReviewPop3> reviewPop3;
  std::shared_ptr<OrderPop> orderPop;
  std::shared_ptr<OrderCancelPop> orderCancelPop;
  std::shared_ptr<OrderIrainushiPop> orderIrainushiPop;
  std::shared_ptr<OrderBox> orderBox;
  std::shared_ptr<OrderDougaPop> orderDougaPop;
  std::shared_ptr<OrderHousyuuPop> orderHousyuuPop;
  std::shared_ptr<OrderHousyuuDougaPop> orderHousyuuDougaPop;
  std::shared_ptr<OrderFriendPop> orderFriendPop;
  std::shared_ptr<OrderStart> orderStart;

 private:
  void openReviewPop3();
  const std::shared_ptr<platform::Clip>& endingLayer() const;
  void ending2DialogueStep();
  void ending2Line(int row);
  bool ending2Written() const;
  void ending2Cue(const char* sound, int every);
  void releaseEnding2Fukidashi();
  // The layer the open ending went on, where its share composer goes too.
  std::shared_ptr<platform::Clip> endingMarker_;
  void playSound(const std::string& name);
  void placeBelow(const std::shared_ptr<platform::Clip>& marker, const std::shared_ptr<platform::DisplayObject>& popup);
  static void stopEverything(platform::Clip& popup);
  static void takeOut(platform::DisplayObject& popup);
  static void makeDeaf(const std::shared_ptr<platform::Clip>& panel);
};

}  // namespace mellowcap
