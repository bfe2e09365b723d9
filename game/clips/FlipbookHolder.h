#pragma once
#include <memory>
#include <string>

#include "game/clips/Flipbooks.h"
#include "game/clips/StageClip.h"

namespace mellowcap {

class MySprite;

// A holder of one flipbook over one picture set: `change` empties the holder and builds a new
// flipbook over the whole set (advance count 1) showing picture 1; `_delete` releases it. The
// holder takes no input. Each holder class names the flipbook's field after its use.
class FlipbookHolder : public StageClip {
 public:
  void change();
  void _delete();

 protected:
  FlipbookHolder(Flipbooks::SetOf set, std::string fieldName) : set_(set), fieldName_(std::move(fieldName)) {}
  std::shared_ptr<MySprite>& flipbook() { return flipbook_; }

 private:
  Flipbooks::SetOf set_;
  std::string fieldName_;
  std::shared_ptr<MySprite> flipbook_;
};

}  // namespace mellowcap
