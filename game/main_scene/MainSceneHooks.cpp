// The main scene's hooks: leaving, release, hold and return, suspend and resume.
#include "app/GameServices.h"
#include "app/MyClickManager.h"
#include "app/Pro.h"
#include "app/SoundMaster.h"
#include "app/Tutility.h"
#include "game/clips/BookJouka.h"
#include "game/clips/BookJoukaEnsyutsu.h"
#include "game/clips/Cell.h"
#include "game/clips/CellMark.h"
#include "game/clips/CellMark2.h"
#include "game/clips/ComboBonus.h"
#include "game/clips/ComboMC.h"
#include "game/clips/FeverEf.h"
#include "game/clips/FeverNokoriFive.h"
#include "game/clips/FeverNokoriMC.h"
#include "game/clips/JissekiOshirase.h"
#include "game/clips/KinokoMergeMC.h"
#include "game/clips/Kiri.h"
#include "game/clips/Moji.h"
#include "game/clips/NewKinokoHikari.h"
#include "game/clips/OrderEne.h"
#include "game/clips/OrderStart.h"
#include "game/clips/TutorialHaikei1.h"
#include "game/clips/WaterMC1.h"
#include "game/clips/WaterMC2.h"
#include "game/clips/WindowKey.h"
#include "game/clips/Yubi1.h"
#include "game/clips/Yubi2.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/Chara.h"
#include "game/figures/Kinoko.h"
#include "game/figures/KinokoGomiOchiru.h"
#include "game/popups/BookRankUpEnsyutsu.h"
#include "game/figures/OrderChara.h"
#include "game/popups/DougaMissPop.h"
#include "game/popups/FeverDougaPop.h"
#include "game/popups/KirifukiKaifukuDougaPop.h"
#include "game/popups/KirifukiKaifukuPop.h"
#include "game/popups/MenuPop.h"
#include "game/popups/FeverKaihouPop.h"
#include "game/popups/TicketGomiPop.h"
#include "game/popups/FeverResult.h"
#include "game/popups/HelpPop.h"
#include "game/popups/Ending2Ensyutsu.h"
#include "game/popups/EndingEnsyutsu.h"
#include "game/popups/HouchiBonusPop.h"
#include "game/popups/JissekiPop.h"
#include "game/popups/ReviewPop1.h"
#include "game/popups/ReviewPop2.h"
#include "game/popups/ReviewPop3.h"
#include "game/popups/Kinoko200Pop.h"
#include "game/popups/KinokoKaihouKakuninPop.h"
#include "game/popups/KinokoKaihouKanryouPop.h"
#include "game/popups/KinokoSyutsugenPop.h"
#include "game/popups/NewKinokoEnsyutsu.h"
#include "game/popups/OrderBox.h"
#include "game/popups/OrderCancelPop.h"
#include "game/popups/OrderDougaPop.h"
#include "game/popups/OrderFriendPop.h"
#include "game/popups/OrderHousyuuDougaPop.h"
#include "game/popups/OrderHousyuuPop.h"
#include "game/popups/OrderIrainushiPop.h"
#include "game/popups/OrderPop.h"
#include "game/popups/OrderSyousaiWaku.h"
#include "game/popups/SharePop.h"
#include "game/popups/ZukanPop.h"
#include "game/popups/ZukanSyousaiPop.h"
#include "services/AdManager.h"

namespace mellowcap {

namespace {

// The pointer is taken by reference so that the caller's own field is emptied; feverPhase relies
// on this when it tests a sparkle right after releasing it.
template <class T>
void releaseOwned(std::shared_ptr<T>& clip) {
  MainScene::releaseClip(clip);
}

// A clip placed by the layout: emptied of its children and dropped.
void emptyPlaced(std::shared_ptr<platform::Clip>& clip) {
  // An empty pointer is skipped, so a second pass over the layout fields does nothing. The clip is
  // not taken off its parent here; a child of the scene goes with the removeChildren that ends
  // releaseAll.
  if (!clip) return;
  clip->removeChildren();
  clip = nullptr;
}

// N is deduced from the argument, so tables of different lengths share this code. The walk
// includes index 0, although play counts its slots from 1.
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

// Empty on purpose of order: the loop is switched on by _fukki and _active, not by this hook.
void MainScene::_start() {}

// The loop stops first, so the scene stands still while taps, ads and clips are shut down, and the
// save comes last. The clips stay held; letting them go is the work of _delete.
void MainScene::_remove() {
  setLoop(false);
  if (services) services->taps().removeEventListenerAll(this);
  if (services) services->ads().closeAllAdsAndJisha();
  Tutility::_stopAllClips(this);
  dataSave();
}

// services also marks whether the shutdown was done: a second call finds it null, skips the block
// and runs releaseAll over fields already emptied. Nothing is saved here, unlike in _remove.
void MainScene::_delete() {
  setLoop(false);
  if (services) {
    Tutility::_stopAllClips(this);
    services->taps().removeEventListenerAll(this);
    // Dropped only after taps() has been used, and already null when releaseAll runs, so no
    // release step may lean on it.
    services = nullptr;
  }
  releaseAll();
}

// Clips placed by the layout are emptied and dropped, while owned ones go through releaseClip. A
// clip lives as long as one shared pointer holds it, so a new clip field needs an entry here or
// its clip stays held after this call.
void MainScene::releaseAll() {
  // Layout containers.
  for (ClipPtr* placed : {&header, &footer, &gomi, &kiriMC, &koke, &kinokoSyutsugenButton,
                          &kinokoSyutsugenRankMaxButton, &zukanButton, &feverButton, &feverDougaButton,
                          &haikei, &orderCharaFukidashi, &gomiCancelButton, &openingSkipButton,
                          &gomiFukidashi, &spoButton}) {
    // The list holds addresses, because a list of the pointers themselves would be copies and the
    // members would stay set.
    emptyPlaced(*placed);
  }
  // Pieces.
  releaseOwned(carry().kinokoTemp);
  releaseOwned(kinokoGomi1);
  releaseOwned(kinokoGomi2);
  releaseOwned(kinokoGomiOchiru);
  releaseOwned(orderChara);
  // Effect clips held one per field.
  releaseOwned(merge().newKinokoHikari);
  releaseOwned(popups().jissekiOshirase);
  releaseOwned(popups().feverNokoriMC);
  releaseOwned(popups().feverNokoriFive);
  releaseOwned(popups().kiri);
  releaseOwned(popups().windowKey);
  dropper().releaseClips();
  // Popups and performances still open go without their closing run.
  releaseOwned(popups().kinokoKaihouKanryouPop);
  releaseOwned(popups().kinokoKaihouKakuninPop);
  releaseOwned(popups().kinokoSyutsugenPop);
  releaseOwned(popups().newKinokoEnsyutsu);
  releaseOwned(popups().kinoko200Pop);
  // Released without its button code being read, so the fever bonus that its OK adds to the money
  // is not paid here.
  releaseOwned(popups().feverResult);
  releaseOwned(popups().bookRankUpEnsyutsu);
  releaseOwned(popups().feverKaihouPop);
  releaseOwned(sprayer().waterMC1);
  releaseOwned(sprayer().waterMC2);
  releaseOwned(popups().kirifukiKaifukuPop);
  releaseOwned(popups().kirifukiKaifukuDougaPop);
  releaseOwned(popups().feverDougaPop);
  releaseOwned(popups().menuPop);
  releaseOwned(popups().sharePop);
  releaseOwned(popups().dougaMissPop);
  releaseOwned(popups().houchiBonusPop);
  releaseOwned(popups().helpPop);
  releaseOwned(popups().jissekiPop);
  releaseOwned(popups().endingEnsyutsu);
  releaseOwned(popups().ending2Ensyutsu);
  releaseOwned(popups().ticketGomiPop);
  releaseOwned(popups().reviewPop1);
  releaseOwned(popups().reviewPop2);
  releaseOwned(popups().reviewPop3);
  releaseOwned(popups().orderPop);
  releaseOwned(popups().orderCancelPop);
  releaseOwned(popups().orderIrainushiPop);
  releaseOwned(popups().orderBox);
  releaseOwned(popups().orderDougaPop);
  releaseOwned(popups().orderHousyuuPop);
  releaseOwned(popups().orderHousyuuDougaPop);
  releaseOwned(popups().orderFriendPop);
  releaseOwned(popups().orderStart);
  releaseOwned(orders().orderSyousaiWaku);
  releaseOwned(orders().orderHousyuuKinokoHikari);
  releaseOwned(popups().zukanSyousaiPop);
  releaseOwned(popups().zukanPop);
  tutorials().releaseAll();
  // Tables of layout clips.
  for (auto& bubble : lineup().charaFukidashi) emptyPlaced(bubble);
  for (ClipPtr* bubble : {&charaFukidashi1, &charaFukidashi2, &charaFukidashi3, &charaFukidashi4, &charaFukidashi5}) {
    emptyPlaced(*bubble);
  }
  for (auto& patch : book().kokeVec) emptyPlaced(patch);
  // Tables of owned clips.
  releaseTable(lineup().chara);
  // The numbered fields are cleared as well as the table, because a clip held by both is freed
  // only when the last pointer lets go.
  for (auto* holder : {&chara1, &chara2, &chara3, &chara4, &chara5}) releaseOwned(*holder);
  releaseGrid(board().cell);
  releaseGrid(board().cellMark);
  releaseGrid(board().cellMark2);
  releaseGrid(board_.kinoko);
  releaseGrid(board().kinokoMergeTemp);
  releaseTable(book().bookJouka);
  releaseTable(hud().comboMC);
  releaseTable(book().bookJoukaEnsyutsu);
  releaseTable(hud().comboBonus);
  releaseTable(fever().feverEf);
  releaseTable(orders().orderEne);
  releaseTable(merge().kinokoMergeMC);
  // Layer markers.
  for (ClipPtr* layer : {&layerEnsyutsuDummy, &layerPopDummy, &layerComboDummy, &layerKinokoTempDummy,
                         &layerOrderBoxDummy, &layerFeverDummy, &layerKiriDummy, &layerWindowKeyDummy,
                         &layerMapDummy, &layerKinokoMergeMCDummy, &layerCellDummy}) {
    emptyPlaced(*layer);
  }
  // Whatever is left.
  removeChildren();
}

// A hold neither saves nor frees anything. _fukki only turns the loop back on, so the ads closed
// and the music stopped here do not return through it.
void MainScene::_taiki() {
  setLoop(false);
  if (services) services->ads().closeAllAdsAndJisha();
  if (services) services->sound().stopBGM();
}

void MainScene::_fukki() { setLoop(true); }

// The loop stops before timeAway_ does its work, and the save follows both calls. A suspended app
// can be ended by the system without another call, so the save cannot wait for a later hook.
void MainScene::_chudan() {
  setLoop(false);
  timeAway_.chudan_money();
  timeAway_.chudan_other();
  dataSave();
}

// Switching off and then on gives the same start whether the loop was stopped by _chudan or still
// running. resumeStep comes after that, as the counterpart of the two timeAway_ calls made on
// suspend.
void MainScene::_active() {
  setLoop(false);
  setLoop(true);
  timeAway_.resumeStep();
}

}  // namespace mellowcap
