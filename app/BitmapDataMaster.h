#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"

namespace mellowcap {

class Main;

// The game's seven picture sets, each picture made from the art library the first time it is
// asked for and shared for the whole run. Slot 0 of every set stays empty; in the four digit
// sets picture d + 1 shows the digit d.
class BitmapDataMaster {
 public:
  using Picture = std::shared_ptr<const platform::BitmapData>;
  using Set = std::vector<Picture>;

  explicit BitmapDataMaster(Main* main = nullptr);

  Picture getKinoko(int n) { return get(kinoko_, "kinoko_", n); }
  Picture getNewKinokoRank(int n) { return get(newKinokoRank_, "newKinokoRank_", n); }
  Picture getBookRank(int n) { return get(bookRank_, "bookRank_", n); }
  Picture getKinokoRank(int n) { return get(kinokoRank_, "kinokoRank_", n); }
  Picture getComboNum(int n) { return get(comboNum_, "comboNum_", n); }
  Picture getOrderCharaPicture(int n) { return get(orderCharaPicture_, "orderCharaPicture_", n); }
  Picture getJissekiPicture(int n) { return get(jissekiPicture_, "jissekiPicture_", n); }

  // New lists of each cache's length (the pictures in them stay shared).
  Set getKinokoAll() { return all(kinoko_, "kinoko_"); }
  Set getNewKinokoRankAll() { return all(newKinokoRank_, "newKinokoRank_"); }
  Set getBookRankAll() { return all(bookRank_, "bookRank_"); }
  Set getKinokoRankAll() { return all(kinokoRank_, "kinokoRank_"); }
  Set getComboNumAll() { return all(comboNum_, "comboNum_"); }
  Set getOrderCharaPictureAll() { return all(orderCharaPicture_, "orderCharaPicture_"); }
  Set getJissekiPictureAll() { return all(jissekiPicture_, "jissekiPicture_"); }

  // Makes pictures not made yet, set after set (the mushrooms first), for about `budgetMs` of
  // wall time: the scene controller spreads them over the frames of the closing loading cover,
  // so that the first sprite of a set finds its pictures made. True once every set is made.
  bool makeAhead(double budgetMs);

 private:
  Picture get(Set& cache, const char* prefix, int n);
  Set all(Set& cache, const char* prefix);

  Main* main_;
  // Where making ahead goes on: the set (in the order makeAhead takes them) and the picture.
  size_t aheadSet_ = 0;
  int aheadPicture_ = 1;
  Set kinoko_;
  Set newKinokoRank_;
  Set bookRank_;
  Set kinokoRank_;
  Set comboNum_;
  Set orderCharaPicture_;
  Set jissekiPicture_;
};

}  // namespace mellowcap
