#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// Pictures of moving drawings, shared by every object that draws the same thing at the same
// step of scale: the five bursts of five merges, the same effect in the next round, pieces of one
// rank flying together. A picture is found by what was drawn (a key of the content) and the
// step; the least recently used ones go once the pictures pass a memory budget.
class SharedPictures {
 public:
  struct Key {
    uint64_t content = 0;
    int stepX = 0, stepY = 0;  // the scale's quarter-octave steps
    bool operator==(const Key&) const = default;
  };
  struct Picture {
    cairo_surface_t* surface = nullptr;
    int originX = 0, originY = 0;  // the picture's top-left from the drawing's origin, in its pixels
  };

  // The picture for `key`, or null. It stays valid until the next `add`.
  static const Picture* find(const Key& key);
  // Keeps `surface` (taking a reference) as the picture for `key`.
  static const Picture* add(const Key& key, cairo_surface_t* surface, int originX, int originY);
  // The quarter-octave step of a stepped scale (see RasterCache::stepUp).
  static int stepOf(double steppedScale);
  // The steps of a picture made at an exact scale, whose content key holds the scale.
  static constexpr int kExactScale = 1 << 30;

  // Pictures made since the start, and the bytes kept now.
  static long made();
  static size_t bytes();
  static void clear();
  // The memory the pictures may take before the least recently used go.
  static constexpr size_t kBudgetBytes = 48u << 20;

 private:
  struct Hash {
    size_t operator()(const Key& k) const {
      return static_cast<size_t>(k.content ^ (static_cast<uint64_t>(k.stepX) << 40) ^
                                 (static_cast<uint64_t>(k.stepY) << 52));
    }
  };
  struct Entry {
    Key key;
    Picture picture;
    size_t bytes = 0;
  };
  struct Store {
    std::list<Entry> recent;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, Hash> index;
    size_t bytes = 0;
    long made = 0;
    ~Store();
  };
  static Store& store();
};

}  // namespace platform
