#pragma once
#include <map>
#include <string>

#include "store/Value.h"

namespace mellowcap {

// Keys to Values, as the save store's `data`. Reading a key that is not there gives undefined
// and adds nothing (a key that is merely read must not turn into a row to delete).
class ValueMap {
 public:
  using Map = std::map<std::string, Value>;

  // The value under the key (shared collections stay shared), or undefined.
  Value get(const std::string& key) const;
  void set(const std::string& key, Value value) { map_[key] = std::move(value); }
  bool has(const std::string& key) const { return map_.count(key) != 0; }
  // Takes the key out of the map. For the save store this deletes nothing: its row stays.
  void remove(const std::string& key) { map_.erase(key); }
  void clear() { map_.clear(); }
  size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }

  Map::const_iterator begin() const { return map_.begin(); }
  Map::const_iterator end() const { return map_.end(); }
  Map::iterator begin() { return map_.begin(); }
  Map::iterator end() { return map_.end(); }

 private:
  Map map_;
};

}  // namespace mellowcap
