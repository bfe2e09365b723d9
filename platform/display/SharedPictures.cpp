/*
 * Keeps surfaces by key within a byte budget, dropping the least recently used first. A find moves
 * its entry to the front of the list and an add evicts from the back; list, index and byte total
 * must change together. The returned pointers lead into the list and last only until their entry
 * is evicted, replaced or cleared.
 */
#include "platform/display/SharedPictures.h"

#include <cairo.h>

#include <cmath>

namespace platform {

SharedPictures::Store::~Store() {
  for (auto& e : recent) cairo_surface_destroy(e.picture.surface);
}

SharedPictures::Store& SharedPictures::store() {
  static Store s;
  return s;
}

const SharedPictures::Picture* SharedPictures::find(const Key& key) {
  Store& s = store();
  const auto it = s.index.find(key);
  if (it == s.index.end()) return nullptr;
  // Splicing moves the node without invalidating iterators, so the index needs no update.
  s.recent.splice(s.recent.begin(), s.recent, it->second);
  return &it->second->picture;
}

const SharedPictures::Picture* SharedPictures::add(const Key& key, cairo_surface_t* surface, int originX,
                                                   int originY) {
  Store& s = store();
  if (const auto it = s.index.find(key); it != s.index.end()) {
    s.bytes -= it->second->bytes;
    cairo_surface_destroy(it->second->picture.surface);
    s.recent.erase(it->second);
    s.index.erase(it);
  }
  const size_t bytes = static_cast<size_t>(cairo_image_surface_get_stride(surface)) *
                       static_cast<size_t>(cairo_image_surface_get_height(surface));
  // A picture larger than the whole budget empties the list and is still kept.
  while (!s.recent.empty() && s.bytes + bytes > kBudgetBytes) {
    Entry& old = s.recent.back();
    s.bytes -= old.bytes;
    cairo_surface_destroy(old.picture.surface);
    // The key lives in the entry, so the index is cleared before the entry is popped.
    s.index.erase(old.key);
    s.recent.pop_back();
  }
  s.recent.push_front(Entry{key, Picture{cairo_surface_reference(surface), originX, originY}, bytes});
  s.index[key] = s.recent.begin();
  s.bytes += bytes;
  ++s.made;
  return &s.recent.front().picture;
}

// Numbers the quarter-octave steps: 1 gives 0, 2 gives 4, 0.5 gives -4.
int SharedPictures::stepOf(double steppedScale) { return static_cast<int>(std::lround(std::log2(steppedScale) * 4)); }

long SharedPictures::made() { return store().made; }
size_t SharedPictures::bytes() { return store().bytes; }

void SharedPictures::clear() {
  Store& s = store();
  for (auto& e : s.recent) cairo_surface_destroy(e.picture.surface);
  s.recent.clear();
  s.index.clear();
  // The count of pictures made is left running.
  s.bytes = 0;
}

}  // namespace platform
