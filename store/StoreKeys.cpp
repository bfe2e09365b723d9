/*
 * Each call fetches the store anew and holds a shared pointer to it, so the store lives until the
 * call ends; a key holding null or undefined reads like an absent one.
 */
#include "store/StoreKeys.h"

#include "store/MySqlLite.h"

namespace mellowcap {

Value StoreKeys::get(const std::string& key, const Value& defaultValue) {
  std::shared_ptr<MySqlLite> store = MySqlLite::getInstance();
  if (!store || !store->data.has(key)) return defaultValue;
  Value value = store->data.get(key);
  if (value.isNull() || value.isUndefined()) return defaultValue;
  return value;
}

void StoreKeys::set(const std::string& key, const Value& value, bool flush) {
  std::shared_ptr<MySqlLite> store = MySqlLite::getInstance();
  if (!store) return;
  store->data.set(key, value);
  if (flush) store->flush();
}

void StoreKeys::flush() {
  if (std::shared_ptr<MySqlLite> store = MySqlLite::getInstance()) store->flush();
}

}  // namespace mellowcap
