/*
 * Looks keys up with find, since operator[] would insert missing ones.
 */
#include "store/ValueMap.h"

namespace mellowcap {

Value ValueMap::get(const std::string& key) const {
  auto it = map_.find(key);
  return it == map_.end() ? Value::undefined() : it->second;
}

}  // namespace mellowcap
