#pragma once
#include <array>
#include <memory>

#include "game/main_scene/MainSceneRoom.h"

namespace mellowcap {

// The book: its rank display, the exp meter and the exp particles that fly to it, and the rank-up.
class Book : public MainSceneRoom {
 public:
  using MainSceneRoom::MainSceneRoom;

  // The book's meter shows exp / nextExp (full without a next rank).
  void setBookMeter();
  // The exp particles' frame: wait, fly to the meter, burst, count the point.
  void bookJoukaPhase();
  // The rank-up once the book is full: the performance opens; at its frame 51 the new rank
  // opens its tiles; once the performance has gone and nothing covers the screen, the moss of
  // the ranks passed is cleaned away (to rank 14) or the sprayer grows by one charge.
  void bookRankUpPhase();
  void startBookJoukaFlight(double endX, double endY, int i);
  void stepBookJoukaFlight(int i);
  void setBookRankMC();

  // Saved (new-game values).
  int bookRank = 1;  // 1..24: the board's shape, the experience needed, the sprayer's capacity
  int exp = 0;       // experience gathered toward the next book rank
  int zukanBikkuriVisibleFlg = 0;  // 1 while the book button shows its badge
  // This scene's.
  int nextExp = 0;  // experience the next book rank needs
 private:
  void openBookRankUp();
  void commitBookRank();
  void startJouka();
  void growKirifuki();
  void fadeKoke();
 public:

  std::array<std::shared_ptr<BookJouka>, BOOK_JOUKA_MAX + 1> bookJouka{};
  std::array<int, BOOK_JOUKA_MAX + 1> bookJoukaEvent{};  // exp particle 1..5
  std::array<int, BOOK_JOUKA_MAX + 1> bookJoukaKeikaFrame{};
  std::array<Flight, BOOK_JOUKA_MAX + 1> bookJoukaFlight{};
  int bookRankUpEvent = 0;         // 1 performance, 2 moss clearing or sprayer gain, 3 moss fades
  std::array<std::shared_ptr<BookJoukaEnsyutsu>, BOOK_JOUKA_ENSYUTSU_MAX + 1> bookJoukaEnsyutsu{};
  std::array<int, BOOK_JOUKA_ENSYUTSU_MAX + 1> bookJoukaEnsyutsuKokeNo{};
  std::array<ClipPtr, KOKE_TOTAL + 1> kokeVec{};  // the moss patches in book-rank order
};

}  // namespace mellowcap
