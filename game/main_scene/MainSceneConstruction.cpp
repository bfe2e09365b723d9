// The main scene's construction: the loop starts first, the controls are registered, the game
// is loaded or a new one set up, the board is built, every display of the header and footer is
// restored from the state, pending payments are made, the time away is caught up, due prompts
// open and the whole state is saved.
#include <algorithm>

#include "app/GameServices.h"
#include "app/MyClickManager.h"
#include "app/MySprite.h"
#include "app/MyUtil.h"
#include "app/Pro.h"
#include "app/SoundMaster.h"
#include "app/SysUtil.h"
#include "app/Tables.h"
#include "app/Tutility.h"
#include "game/clips/BookJouka.h"
#include "game/clips/Cell.h"
#include "game/clips/CellMark.h"
#include "game/clips/CellMark2.h"
#include "game/clips/ChildDisplay.h"
#include "game/clips/DummyMC.h"
#include "game/main_scene/GameSave.h"
#include "game/main_scene/MainScene.h"
#include "game/figures/BookRankMC.h"
#include "game/figures/Chara.h"
#include "game/figures/OrderChara.h"
#include "game/figures/Kinoko.h"
#include "game/figures/KinokoGomiOchiru.h"
#include "platform/display/TextField.h"
#include "services/AdManager.h"
#include "services/BaseClass.h"
#include "store/MySqlLite.h"
#include "store/Value.h"

namespace mellowcap {

namespace {

// An invisible box of the given size centred on (x, y) in its parent.
std::shared_ptr<DummyMC> makeBox(double x, double y, double w, double h) {
  auto box = StageClip::create<DummyMC>();
  box->setWidth(w);
  box->setHeight(h);
  box->x = x;
  box->y = y;
  box->name = "dummyMC";
  return box;
}

void showPicture(const std::shared_ptr<Kinoko>& piece, int picture) {
  if (piece && piece->kinokoSprite()) piece->kinokoSprite()->gotoFrame(picture);
}

}  // namespace

void MainScene::construct() {
  if (constructed_) return;
  constructed_ = true;

  // 1. The application's services (given when the scene was made); the scene takes input over
  // the whole stage (its hit region).
  Pro* pro = services ? &services->flags() : nullptr;
  orderChara = getChild<OrderChara>("orderChara");

  // 2. Saved-game flag and the player's sound switch.
  auto so = MySqlLite::getInstance();
  loadOK = so && GameSave::savedGameFlag(*so) ? 1 : 0;
  if (BaseClass::getFromDB("soundNg", Value(0)).toInt() == 1 && services) {
    services->sound().volOffBGM();
    services->sound().volOffSE();
  }

  // 3. The loop runs from now on, under the loading cover.
  setLoop(true);

  // 4. The ad hub's idle and return triggers.
  if (services) {
    services->ads().setHouchiOn(true);
    services->ads().setChudanFukkiOn(true);
  }

  // 5. Fit the layout to the visible area.
  saUe = pro ? -pro->getStdY() : 0;
  saShita = saUe;
  for (const auto& up : {header, feverButton}) {
    if (up) up->y -= saUe;
  }
  for (const auto& down : {footer, kiriMC, kinokoSyutsugenButton, kinokoSyutsugenRankMaxButton}) {
    if (down) down->y += saShita;
  }

  // 6. The controls (the lineup and the pieces are registered when they are built).
  registerHandlers();

  // 7. Load, or set up a new game and save it at once.
  if (loadOK == 1) {
    dataLoad();
  } else {
    GameSave::setNewGame(*this);
    dataSave();
  }

  // 8. The shared blink phase.
  hud().bikkuriFrame = 1;

  // 9. The spawn button's range digits.
  for (const char* name : {"rank1_1", "rank1_2", "rank1_3", "rank2_1", "rank2_2", "rank2_3"}) {
    if (auto digit = kinokoSyutsugenButton ? kinokoSyutsugenButton->getChild<BookRankMC>(name) : nullptr) {
      digit->change();
    }
  }

  // 10 to 12. The lineup and its bubbles.
  buildLineup();

  // 13. The moss patches.
  buildMoss();

  // 14. The moss-clearing effects start empty.
  book().bookJoukaEnsyutsu.fill(nullptr);

  // 15. Tiles and their marks.
  buildCells();

  // 16. The pools start empty.
  hud().comboBonus.fill(nullptr);
  fever().feverEf.fill(nullptr);
  orders().orderEne.fill(nullptr);
  merge().kinokoMergeMC.fill(nullptr);

  // 17 to 19. The carried copy, the board pieces and the stacked pieces.
  buildPieces();

  // 20. The experience particles.
  for (int i = 1; i <= BOOK_JOUKA_MAX; ++i) {
    book().bookJouka[i] = StageClip::create<BookJouka>();
    insertBelow(layerKinokoTempDummy, book().bookJouka[i]);
    book().bookJouka[i]->visible = false;
  }

  // 21. Combo labels start empty.
  hud().comboMC.fill(nullptr);

  // 22. The book rank in the header.
  for (const char* name : {"bookRank1", "bookRank2"}) {
    if (auto digit = header ? header->getChild<BookRankMC>(name) : nullptr) digit->change();
  }
  book().setBookRankMC();

  // 23. The experience meter; 24. the open tiles; 25. the fever border's working grid.
  buildExpMeter();
  readOpenTiles();
  for (auto& row : fever().feverEfMap) row.fill(0);

  // 26. Moss of the book ranks already passed is gone.
  {
    int patch = 1;
    for (int i = 1; i <= 13; ++i) {
      for (int j = 1; j <= KOKE_MAX[i]; ++j, ++patch) {
        if (i < book().bookRank) setVisible(book().kokeVec[patch], false);
      }
    }
  }

  // 27 to 29. Merge state, flight records and sequences start at rest (the state's initial values).
  carry().ffAlpha = 0;
  carry().ffFlg = 0;

  // 30. Pay what was left pending.
  if (orders().orderHousyuuTemp > 0) wallet().money += orders().orderHousyuuTemp;
  orders().orderHousyuuTemp = 0;
  if (fever().feverBonus > 0) wallet().money += fever().feverBonus;
  fever().feverBonus = 0;

  // 31. Money and income.
  setMoney();
  setSpec();

  // 32 and 33. The sprayer and the bubbles.
  restoreSprayer();
  sprayer().kirifukiFukidashiUpdate();
  snail().gomiFukidashiUpdateMergeFuka();

  // 34. The fever buttons.
  restoreFever();

  // 35 and 36. Orders.
  bikkuriVisible(childClip(footer, "orderButton.bikkuri"), false);
  restoreOrders();

  // 37. The dropper.
  dropper().restoreDropper();

  // 38. The book button's badge and the rank-label switch.
  bikkuriVisible(childClip(zukanButton, "bikkuri"), book().zukanBikkuriVisibleFlg > 0);
  if (auto rankSwitch = childClip(footer, "rankHyoujiButton")) rankSwitch->gotoAndStop(hud().rankHyoujiFlg > 0 ? 1 : 2);

  // 39 and 40. Achievements already earned by the saved counters, and the goals badge.
  achievements().jissekiUpdateAll();
  bikkuriVisible(childClip(footer, "mokuhyouButton.bikkuri"), achievements().hasUnseenJisseki());

  // 41. The pause stamps start now.
  timeAway().chudanTimeMoney = static_cast<double>(SysUtil::nowMs());
  timeAway().chudanTimeOther = timeAway().chudanTimeMoney;

  // 42. No idle bonus for this entry before the sprayer tutorial is done.
  if ((tutorials().tutorialEvent & TUTORIAL_KIRIFUKI) == 0 && pro) pro->setTitleSceneToMainScene(0);

  // 43. The top-rank button when a higher level is unlocked than the one chosen.
  if (board().pageNo < board().pageNoMax && kinokoSyutsugenRankMaxButton && kinokoSyutsugenRankMaxButton->currentFrame() == 2) {
    kinokoSyutsugenRankMaxButton->visible = true;
    kinokoSyutsugenRankMaxButton->gotoAndPlay(3);
    Tutility::toEnabled(kinokoSyutsugenRankMaxButton, true);
  }

  // 44. The snail's pieces.
  prepareSnail();

  // 45. The skip button exists only while the opening is replayed.
  if ((!pro || pro->getPlayOpening() == 0) && openingSkipButton) {
    Tutility::_stopAllClips(openingSkipButton);
    openingSkipButton->visible = false;
    openingSkipButton->removeChildren();
    removeChild(openingSkipButton);
    openingSkipButton = nullptr;
  }

  // 46. Catch up the time spent away.
  timeAway().houchiOther();

  // 47. The review question, asked once.
  popups().offerReview();

  // 48. Save the whole state; the board now comes from the pieces.
  dataSave();

  // 49. Decoration takes no input.
  setInputOffForDecor();
}

void MainScene::buildLineup() {
  lineup().kinokoUseFlg.fill(0);
  std::shared_ptr<Chara>* placed[] = {nullptr, &chara1, &chara2, &chara3, &chara4, &chara5};
  for (int i = 1; i <= PAGE_CHARA_MAX; ++i) {
    *placed[i] = getChild<Chara>("chara" + std::to_string(i));
    lineup().chara[i] = *placed[i];
    auto& holder = lineup().chara[i];
    if (!holder) continue;
    const int rank = board().pageNo < PAGE_CHARA_MAX ? i : board().pageNo - PAGE_CHARA_MAX + i;
    holder->change(hud().setCharaMC(rank));
    holder->visible = board().pageNo >= i;
    if (board().pageNo >= i && rank >= 1 && rank <= KINOKO_MAX) lineup().kinokoUseFlg[rank] = 1;
    if (services) {
      services->taps().addEventListener(holder, [this](platform::PointerEvent& e) { onChara(e); });
      services->taps().setDownMeido(holder, 0);
      services->taps().setKey(holder, i);
    }
  }
  ClipPtr bubbles[] = {nullptr, charaFukidashi1, charaFukidashi2, charaFukidashi3, charaFukidashi4, charaFukidashi5};
  for (int i = 1; i <= PAGE_CHARA_MAX; ++i) {
    lineup().charaFukidashi[i] = bubbles[i];
    if (lineup().charaFukidashi[i]) Tutility::toEnabled(lineup().charaFukidashi[i], false);
  }
  lineup().setCharaXY();
}

void MainScene::buildMoss() {
  int patch = 1;
  for (int i = 1; i < MAP_MAX_BOOK_RANK; ++i) {
    // The art spreads a rank's patches round its origin; they lie on the tile the next rank opens.
    const auto [x, y] = board().tileOpenedAfter(i);
    for (int j = 1; j <= KOKE_MAX[i]; ++j, ++patch) {
      auto& moss = book().kokeVec[patch];
      moss = koke ? koke->getChild<platform::Clip>("k" + std::to_string(i) + "_" + std::to_string(j)) : nullptr;
      if (moss && x > 0) {
        moss->x += cellPosX(x, y);
        moss->y += cellPosY(x, y);
      }
    }
  }
}

void MainScene::buildCells() {
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      board().cell[y][x] = StageClip::create<Cell>();
      insertBelow(layerCellDummy, board().cell[y][x]);
      board().cell[y][x]->x = cellPosX(x, y);
      board().cell[y][x]->y = cellPosY(x, y);
    }
  }
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      board().cellMark[y][x] = StageClip::create<CellMark>();
      insertBelow(layerCellDummy, board().cellMark[y][x]);
      board().cellMark[y][x]->x = cellPosX(x, y);
      board().cellMark[y][x]->y = cellPosY(x, y);
      board().cellMark[y][x]->visible = false;
    }
  }
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      board().cellMark2[y][x] = StageClip::create<CellMark2>();
      insertBelow(layerCellDummy, board().cellMark2[y][x]);
      board().cellMark2[y][x]->x = cellPosX(x, y);
      board().cellMark2[y][x]->y = cellPosY(x, y);
      board().cellMark2[y][x]->visible = false;
    }
  }
}

void MainScene::buildPieces() {
  // 17. The carried copy with its drop box.
  carry().kinokoTemp = StageClip::create<Kinoko>();
  insertBelow(layerKinokoTempDummy, carry().kinokoTemp);
  carry().kinokoTemp->rank = 1;
  carry().kinokoTemp->change();
  showPicture(carry().kinokoTemp, 1);
  carry().kinokoTemp->scaleX = carry().kinokoTemp->scaleY = 1.2;
  carry().kinokoTemp->dummyMC = makeBox(0, 0, 98, 98);
  carry().kinokoTemp->addChild(carry().kinokoTemp->dummyMC);
  carry().kinokoTemp->dummyMC->visible = false;
  carry().kinokoTemp->visible = false;
  hud().setRankHyouji(carry().kinokoTemp);

  // 18. The board pieces.
  const double boxY = hanteiCellKinoko > 0 ? -15 : 5;
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      auto piece = StageClip::create<Kinoko>();
      piece->dummyMC = makeBox(0, boxY, 93, 83);
      piece->addChild(piece->dummyMC);
      piece->setHitArea(piece->dummyMC);
      piece->dummyMC->visible = false;
      insertBelow(layerMapDummy, piece);
      piece->x = cellPosX(x, y);
      piece->y = cellPosY(x, y);
      const int key = tileKey(x, y);
      piece->rank = key < static_cast<int>(board().kinokoRank.size()) ? board().kinokoRank[key] : 0;
      piece->time = key < static_cast<int>(board().kinokoTime.size()) ? board().kinokoTime[key] : 0;
      piece->placeX = x;
      piece->placeY = y;
      piece->change();
      showPicture(piece, piece->rank > 0 ? piece->rank : 1);
      piece->visible = piece->rank > 0;
      if (services) {
        services->taps().addEventListenerDown(piece, [this](platform::PointerEvent& e) { onKinoko(e); });
        services->taps().setDownMeido(piece, 0);
        services->taps().setKey(piece, key);
      }
      Tutility::toEnabled(piece, true);
      // Only the box takes the touch; the look never does.
      piece->mouseChildren = false;
      hud().setRankHyouji(piece);
      board().kinoko[y][x] = piece;
    }
  }

  // 19. The stacked pieces, above every board piece.
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      auto piece = StageClip::create<Kinoko>();
      insertBelow(layerMapDummy, piece);
      piece->x = cellPosX(x, y);
      piece->y = cellPosY(x, y);
      piece->rank = 0;
      piece->time = 0;
      piece->placeX = x;
      piece->placeY = y;
      piece->change();
      showPicture(piece, 1);
      piece->visible = false;
      hud().setRankHyouji(piece);
      Tutility::toEnabled(piece, false);
      board().kinokoMergeTemp[y][x] = piece;
    }
  }
}

void MainScene::buildExpMeter() {
  auto meter = header ? header->getChildByName("meter") : nullptr;
  if (book().bookRank < BOOK_RANK_MAX) {
    Tables* t = tables();
    if (t) book().nextExp = MyUtil::toInt(t->getMapData((book().bookRank - 1) * MAP_DATA_BLOCK_ROWS, 1));
    if (meter) meter->scaleX = book().nextExp > 0 ? std::min(1.0, static_cast<double>(book().exp) / book().nextExp) : 1;
  } else {
    book().exp = 0;
    if (meter) meter->scaleX = 1;
  }
}

void MainScene::readOpenTiles() {
  board().readMapData();
  for (int y = 1; y <= MAP_Y_MAX; ++y) {
    for (int x = 1; x <= MAP_X_MAX; ++x) {
      if (board().cell[y][x]) board().cell[y][x]->visible = board().map[y][x] != 0;
    }
  }
}

void MainScene::restoreSprayer() {
  sprayer().kirifukiMax = kirifukiMaxOf(book().bookRank);
  auto button = childClip(footer, "kirifukiButton");
  auto maskObject = button ? button->getChildByName("kirifukiMask") : nullptr;
  if (maskObject) maskObject->scaleY = sprayer().kirifukiMax > 0 ? static_cast<double>(sprayer().kirifuki) / sprayer().kirifukiMax : 0;
  setText(footer, "kirifukiText", std::to_string(sprayer().kirifuki));
  setText(footer, "kirifukiMaxText", std::to_string(sprayer().kirifukiMax));
  sprayer().kirifukiKaifukuFlg = sprayer().kirifuki <= 0 ? 1 : 0;
  if (sprayer().kirifukiKaifukuFlg > 0) {
    sprayer().kirifukiKaifukuTimeMax = KIRIFUKI_KAIFUKU_MOKUHYOU_TIME;
    if (button) button->gotoAndStop(3);
    sprayer().kirifukiKaifukuTimeUpdate();
  } else {
    sprayer().kirifukiKaifukuTimeMax = 0;
    if (button) button->gotoAndStop(1);
    if (maskObject) maskObject->y = 57.7;
    if (auto text = button ? button->getChildByName("kirifukiKaifukuTimeText") : nullptr) text->visible = false;
  }
}

void MainScene::restoreFever() {
  if (feverDougaButton && feverButton) {
    feverDougaButton->x = feverButton->x;
    feverDougaButton->y = feverButton->y + 4;
  }
  if (feverButton && board().kinokoMaxRank < FEVER_KAIHOU_KINOKO_MAX_RANK) feverButton->visible = false;
}

void MainScene::restoreOrders() {
  auto orderButton = childClip(footer, "orderButton");
  Pro* pro = services ? &services->flags() : nullptr;
  Orders& o = orders();
  if (o.orderFlg > 0) {
    o.makeOrderFrames();
    return;
  }
  setVisible(child(orderButton, "mark"), false);
  if (board().kinokoMaxRank < ORDER_KAIHOU_KINOKO_MAX_RANK) {
    if (orderButton) orderButton->gotoAndStop(3);
    return;
  }
  if (pro && pro->getTitleSceneToMainScene() > 0) {
    o.orderHousyuu = o.orderHousyuuFor(o.orderKinoko1Max + o.orderKinoko2Max + o.orderKinoko3Max);
    o.orderHousyuuKinokoRank = o.orderHousyuuKinokoRankNow();
  }
  if (o.orderInterval > 0) {
    if (orderButton) orderButton->gotoAndStop(2);
  } else if (o.orderButtonBikkuriVisibleKanryouFlg == 0) {
    bikkuriVisible(childClip(orderButton, "bikkuri"), true);
  }
}

void MainScene::prepareSnail() {
  kinokoGomi1 = getChild<Kinoko>("kinokoGomi1");
  kinokoGomi2 = getChild<Kinoko>("kinokoGomi2");
  kinokoGomiOchiru = getChild<KinokoGomiOchiru>("kinokoGomiOchiru");
  if (kinokoGomi1) {
    kinokoGomi1->changeBig();
    kinokoGomi1->visible = false;
  }
  if (kinokoGomi2) {
    kinokoGomi2->change();
    kinokoGomi2->visible = false;
    // The give-back picture shows no rank label.
    if (auto holder = kinokoGomi2->kinoko) {
      if (auto label = holder->getChildByName("rankHyouji")) {
        Tutility::_stopAllClips(label.get());
        label->visible = false;
        if (auto* c = dynamic_cast<platform::Container*>(label.get())) c->removeChildren();
        holder->removeChild(label.get());
      }
    }
  }
  if (kinokoGomiOchiru) {
    kinokoGomiOchiru->change();
    kinokoGomiOchiru->visible = false;
  }
  setVisible(gomiCancelButton, false);
  snail().gomiFukidashiUpdate(false);
}

void MainScene::setInputOffForDecor() {
  for (const auto& o : {child(header, "header"), child(footer, "orderButton.mark"),
                        child(footer, "orderButton.bikkuri"), child(footer, "mokuhyouButton.bikkuri"),
                        std::shared_ptr<platform::DisplayObject>(kiriMC), child(spoButton, "spo0"),
                        child(spoButton, "spo1"), child(spoButton, "spo2"), child(spoButton, "spo3")}) {
    if (o) Tutility::toEnabled(o, false);
  }
  if (kinokoGomi1) Tutility::toEnabled(kinokoGomi1, false);
  if (kinokoGomi2) Tutility::toEnabled(kinokoGomi2, false);
  for (const auto& layer : {layerCellDummy, layerMapDummy, layerKinokoMergeMCDummy, layerKinokoTempDummy,
                            layerOrderBoxDummy, layerWindowKeyDummy, layerKiriDummy, layerFeverDummy,
                            layerComboDummy, layerEnsyutsuDummy, layerPopDummy}) {
    if (layer) Tutility::toEnabled(layer, false);
  }
  auto textOff = [](const platform::DisplayObject* parent, const char* name) {
    if (auto* c = dynamic_cast<const platform::Container*>(parent)) {
      if (auto t = c->getChildByName(name)) t->mouseEnabled = false;
    }
  };
  auto kirifukiButton = childClip(footer, "kirifukiButton");
  textOff(kirifukiButton.get(), "kirifukiKaifukuTimeText");
  auto bubble = childClip(footer, "kirifukiFukidashi.fukidashi");
  textOff(bubble.get(), "kirifukiTicketText");
  textOff(bubble.get(), "kirifukiTicketXText");
  textOff(spoButton.get(), "spoKaifukuTimeText");
  textOff(spoButton.get(), "spoKaifukuAtoText");
}

}  // namespace mellowcap
