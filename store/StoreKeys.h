#pragma once
#include <string>

#include "store/Value.h"

namespace mellowcap {

// The save store's values by key, for components that hold no store of their own: they read
// and write the first store made (MySqlLite::getInstance) and do nothing while there is none.
class StoreKeys {
 public:
  StoreKeys() = delete;

  // The value under the key, or the default when the key holds nothing (an empty text or 0 is
  // a value). Gives the default too while there is no store.
  static Value get(const std::string& key, const Value& defaultValue);
  // Puts the value under the key, flushing the store when asked.
  static void set(const std::string& key, const Value& value, bool flush = false);
  static void flush();
};

}  // namespace mellowcap
