#pragma once
#include <array>
#include <initializer_list>
#include <memory>
#include <string>

#include "game/main_scene/MainSceneRoom.h"

namespace mellowcap {

// The popups and performances over the scene (each field null while closed) and their polls,
// once a frame in their fixed order.
class PopupPolling : public MainSceneRoom {
 public:
  using MainSceneRoom::MainSceneRoom;

  void popupPollingPhase();
  // The polls of the new-kind show and the last-kind notice (popup order 4 and 5).
  void pollNewKinokoEnsyutsu();
  void pollKinoko200Pop();
  // The poll of the fever result (popup order 7): its OK pays the fever bonus and closes it.
  void pollFeverResult();
  void newKinokoPhase();

  int newKinokoEvent = 0;          // the show of a new best kind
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
};

}  // namespace mellowcap
