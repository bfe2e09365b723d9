/*
 * Hands out numbered pictures, making a missing one from the art library on request.
 */
#include "app/PictureList.h"

#include <utility>

#include "platform/art/Library.h"

namespace mellowcap {

PictureList::PictureList(Set pictures) : cache_(std::make_shared<Set>(std::move(pictures))) {}

PictureList::PictureList(std::shared_ptr<Set> cache, std::string prefix)
    : cache_(std::move(cache)), prefix_(std::move(prefix)) {}

PictureList::Picture PictureList::at(int n) const {
  if (!cache_ || n < 1 || n >= size()) return nullptr;
  // A reference into the shared set, so a picture made here serves every list that shares it.
  Picture& slot = (*cache_)[n];
  if (!slot && !prefix_.empty()) slot = platform::art::Library::shared().picture(prefix_ + std::to_string(n));
  return slot;
}

}  // namespace mellowcap
