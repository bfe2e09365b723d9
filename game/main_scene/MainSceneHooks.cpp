// The main scene's hooks: leaving, release, hold and return, suspend and resume.
#include "app/Main.h"
#include "app/MyClickManager.h"
#include "app/Pro.h"
#include "app/SoundMaster.h"
#include "app/Tutility.h"
#include "game/clips/BookJouka.h"
#include "game/clips/BookJoukaEnsyutsu.h"
#include "game/clips/FeverNokoriFive.h"
#include "game/clips/FeverNokoriMC.h"
#include "game/clips/Kiri.h"
#include "game/clips/Moji.h"
#include "game/clips/OrderEne.h"
#include "game/clips/OrderStart.h"
#include "game/clips/Spo.h"
#include "game/clips/Spo0.h"
#include "game/clips/SpoTicket.h"
#include "game/clips/SpoTicketMC.h"
#include "game/clips/TutorialHaikei1.h"
#include "game/clips/WaterMC1.h"
#include "game/clips/WaterMC2.h"
#include "game/clips/WindowKey.h"
#include "game/clips/Yubi1.h"
#include "game/clips/Yubi2.h"
#include "game/clips/Cell.h"
#include "game/clips/CellMark.h"
#include "game/clips/CellMark2.h"
#include "game/clips/ComboBonus.h"
#include "game/clips/ComboMC.h"
#include "game/clips/FeverEf.h"
#include "game/clips/JissekiOshirase.h"
#include "game/clips/KinokoMergeMC.h"
#include "game/clips/NewKinokoHikari.h"
#include "game/main_scene/MainScene.h"
#include "game/pieces/Chara.h"
#include "game/popups/FeverResult.h"
#include "game/pieces/Kinoko.h"
#include "game/pieces/KinokoGomiOchiru.h"
#include "game/popups/Kinoko200Pop.h"
#include "game/popups/NewKinokoEnsyutsu.h"
#include "services/AdManager.h"

namespace mellowcap {

namespace {

template <class T>
void releaseOwned(std::shared_ptr<T>& clip) {
  MainScene::releaseClip(clip);
}

// A clip placed by the layout: emptied of its children and dropped.
void emptyPlaced(std::shared_ptr<platform::Clip>& clip) {
  if (!clip) return;
  clip->removeChildren();
  clip = nullptr;
}

template <class T, size_t N>
void releaseTable(std::array<std::shared_ptr<T>, N>& table) {
  for (auto& slot : table) releaseOwned(slot);
}

template <class T>
void releaseGrid(MainSceneState::Grid<std::shared_ptr<T>>& grid) {
  for (auto& row : grid) {
    for (auto& slot : row) releaseOwned(slot);
  }
}

}  // namespace

void MainScene::_start() {}

void MainScene::_remove() {
  setLoop(false);
  if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
  if (main && main->adManager) main->adManager->closeAllAdsAndJisha();
  Tutility::_stopAllClips(this);
  dataSave();
}

void MainScene::_delete() {
  setLoop(false);
  if (main) {
    Tutility::_stopAllClips(this);
    if (main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    main = nullptr;
  }
  releaseAll();
}

void MainScene::releaseAll() {
  // Layout containers.
  for (ClipPtr* placed : {&header, &footer, &gomi, &kiriMC, &koke, &kinokoSyutsugenButton,
                          &kinokoSyutsugenRankMaxButton, &zukanButton, &feverButton, &feverDougaButton,
                          &haikei, &orderCharaFukidashi, &gomiCancelButton, &openingSkipButton,
                          &gomiFukidashi, &spoButton}) {
    emptyPlaced(*placed);
  }
  // Pieces.
  releaseOwned(kinokoTemp);
  releaseOwned(kinokoGomi1);
  releaseOwned(kinokoGomi2);
  releaseOwned(kinokoGomiOchiru);
  releaseOwned(orderChara);
  // Effect clips held one per field.
  releaseOwned(newKinokoHikari);
  releaseOwned(jissekiOshirase);
  releaseOwned(feverNokoriMC);
  releaseOwned(feverNokoriFive);
  releaseOwned(kiri);
  releaseOwned(windowKey);
  releaseOwned(orderStart);
  releaseOwned(waterMC1);
  releaseOwned(waterMC2);
  releaseOwned(tutorialHaikei1);
  releaseOwned(yubi1);
  releaseOwned(yubi2);
  releaseOwned(moji);
  releaseOwned(spoMC);
  releaseOwned(spo0Temp);
  releaseOwned(spoTicket);
  releaseOwned(spoTicketMC);
  // Popups and performances still open go without their closing run.
  releaseOwned(newKinokoEnsyutsu);
  releaseOwned(kinoko200Pop);
  releaseOwned(feverResult);
  // The screens of the others come with their own classes, so here their fields are only emptied.
  menuPop = nullptr, helpPop = nullptr, jissekiPop = nullptr, zukanPop = nullptr, zukanSyousaiPop = nullptr;
  kinokoSyutsugenPop = nullptr, kinokoKaihouKakuninPop = nullptr, kinokoKaihouKanryouPop = nullptr;
  newKinokoEnsyutsu = nullptr, kinoko200Pop = nullptr, bookRankUpEnsyutsu = nullptr;
  kirifukiKaifukuPop = nullptr, kirifukiKaifukuDougaPop = nullptr;
  feverDougaPop = nullptr, feverKaihouPop = nullptr, feverResult = nullptr;
  orderPop = nullptr, orderDougaPop = nullptr, orderCancelPop = nullptr, orderIrainushiPop = nullptr;
  orderKaihouPop = nullptr, orderSyousaiWaku = nullptr, orderBox = nullptr;
  orderHousyuuPop = nullptr, orderHousyuuDougaPop = nullptr, orderFriendPop = nullptr;
  ticketGomiPop = nullptr, spoKaihouPop = nullptr, houchiBonusPop = nullptr, dougaMissPop = nullptr;
  reviewPop1 = nullptr, reviewPop2 = nullptr, reviewPop3 = nullptr, sharePop = nullptr;
  tutorialPop = nullptr;
  openingChara = nullptr, openingFukidashi = nullptr, openingButton = nullptr, opening2Pop = nullptr;
  endingEnsyutsu = nullptr, ending2Ensyutsu = nullptr;
  // Tables of layout clips.
  for (auto& bubble : charaFukidashi) emptyPlaced(bubble);
  for (ClipPtr* bubble : {&charaFukidashi1, &charaFukidashi2, &charaFukidashi3, &charaFukidashi4, &charaFukidashi5}) {
    emptyPlaced(*bubble);
  }
  for (auto& patch : kokeVec) emptyPlaced(patch);
  // Tables of owned clips.
  releaseTable(chara);
  for (auto* holder : {&chara1, &chara2, &chara3, &chara4, &chara5}) releaseOwned(*holder);
  releaseGrid(cell);
  releaseGrid(cellMark);
  releaseGrid(cellMark2);
  releaseGrid(kinoko);
  releaseGrid(kinokoMergeTemp);
  releaseTable(bookJouka);
  releaseTable(comboMC);
  releaseTable(bookJoukaEnsyutsu);
  releaseTable(comboBonus);
  releaseTable(feverEf);
  releaseTable(orderEne);
  releaseTable(kinokoMergeMC);
  // Layer markers.
  for (ClipPtr* layer : {&layerEnsyutsuDummy, &layerPopDummy, &layerComboDummy, &layerKinokoTempDummy,
                         &layerOrderBoxDummy, &layerFeverDummy, &layerKiriDummy, &layerWindowKeyDummy,
                         &layerMapDummy, &layerKinokoMergeMCDummy, &layerCellDummy}) {
    emptyPlaced(*layer);
  }
  // Whatever is left.
  removeChildren();
}

void MainScene::_taiki() {
  setLoop(false);
  if (main && main->adManager) main->adManager->closeAllAdsAndJisha();
  if (main && main->soundMaster) main->soundMaster->stopBGM();
}

void MainScene::_fukki() { setLoop(true); }

void MainScene::_chudan() {
  setLoop(false);
  chudan_money();
  chudan_other();
  dataSave();
}

void MainScene::_active() {
  setLoop(false);
  setLoop(true);
  const bool openingDone = (tutorialEvent & TUTORIAL_OPENING) != 0;
  const bool replay = main && main->pro && main->pro->getPlayOpening() != 0;
  const bool rewardPending =
      getRewardKirifuki == 1 || getRewardFever == 1 || getRewardOrder == 1 || getRewardOrderHousyuu == 1;
  if (openingDone && !replay && !rewardPending && feverEvent == 0) houchiBonus();
  houchiOther();
}

}  // namespace mellowcap
