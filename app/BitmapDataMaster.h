#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/PictureList.h"
#include "platform/display/BitmapData.h"

namespace mellowcap {

class Main;

// The game's seven picture sets, each picture made from the art library the first time it is
// asked for (or made ahead over the loading cover) and shared for the whole run. Slot 0 of every set stays empty; in the four digit
// sets picture d + 1 shows the digit d.
class BitmapDataMaster {
 public:
  using Picture = PictureList::Picture;
  using Set = PictureList::Set;

  explicit BitmapDataMaster(Main* main = nullptr);

  Picture getKinoko(int n) { return list(kinoko_, "kinoko_").at(n); }
  Picture getNewKinokoRank(int n) { return list(newKinokoRank_, "newKinokoRank_").at(n); }
  Picture getBookRank(int n) { return list(bookRank_, "bookRank_").at(n); }
  Picture getKinokoRank(int n) { return list(kinokoRank_, "kinokoRank_").at(n); }
  Picture getComboNum(int n) { return list(comboNum_, "comboNum_").at(n); }
  Picture getOrderCharaPicture(int n) { return list(orderCharaPicture_, "orderCharaPicture_").at(n); }
  Picture getJissekiPicture(int n) { return list(jissekiPicture_, "jissekiPicture_").at(n); }

  // Each whole set, its pictures made when first shown (and shared).
  PictureList getKinokoAll() { return list(kinoko_, "kinoko_"); }
  PictureList getNewKinokoRankAll() { return list(newKinokoRank_, "newKinokoRank_"); }
  PictureList getBookRankAll() { return list(bookRank_, "bookRank_"); }
  PictureList getKinokoRankAll() { return list(kinokoRank_, "kinokoRank_"); }
  PictureList getComboNumAll() { return list(comboNum_, "comboNum_"); }
  PictureList getOrderCharaPictureAll() { return list(orderCharaPicture_, "orderCharaPicture_"); }
  PictureList getJissekiPictureAll() { return list(jissekiPicture_, "jissekiPicture_"); }

  // Makes pictures not made yet, set after set (the mushrooms first), for about `budgetMs` of
  // wall time: the scene controller spreads them over the frames of the closing loading cover,
  // so that the first sprite of a set finds its pictures made. True once every set is made.
  bool makeAhead(double budgetMs);

 private:
  static PictureList list(const std::shared_ptr<Set>& cache, const char* prefix) { return PictureList(cache, prefix); }

  Main* main_;
  // Where making ahead goes on: the set (in the order makeAhead takes them) and the picture.
  size_t aheadSet_ = 0;
  int aheadPicture_ = 1;
  std::shared_ptr<Set> kinoko_;
  std::shared_ptr<Set> newKinokoRank_;
  std::shared_ptr<Set> bookRank_;
  std::shared_ptr<Set> kinokoRank_;
  std::shared_ptr<Set> comboNum_;
  std::shared_ptr<Set> orderCharaPicture_;
  std::shared_ptr<Set> jissekiPicture_;
};

}  // namespace mellowcap
