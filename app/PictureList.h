#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"

namespace mellowcap {

// A numbered list of pictures that makes each one the first time it is looked at: a flipbook
// over 200 mushrooms costs nothing until a rank is shown. Slot 0 stays empty.
class PictureList {
 public:
  using Picture = std::shared_ptr<const platform::BitmapData>;
  using Set = std::vector<Picture>;

  PictureList() = default;
  // Pictures already made.
  explicit PictureList(Set pictures);
  // The shared set `cache`, whose empty slots are made from the art library's picture classes
  // `prefix` + n; a missing class leaves its slot empty (and it is looked up again next time).
  PictureList(std::shared_ptr<Set> cache, std::string prefix);

  int size() const { return cache_ ? static_cast<int>(cache_->size()) : 0; }
  // Picture n, made if needed; null outside 1 .. size() - 1.
  Picture at(int n) const;

 private:
  std::shared_ptr<Set> cache_;
  std::string prefix_;  // empty: nothing is made
};

}  // namespace mellowcap
