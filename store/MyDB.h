#pragma once
#include <cstdint>
#include <string>

namespace mellowcap {

class MySqlLite;

// The install and activity dates: stamped into the store once per start.
class MyDB {
 public:
  // Marks the first install (`install` 1 and `install_date_label`) when not yet marked, sets
  // `active_label` to today and flushes. Today comes from the running frame loop's clock.
  void _install(MySqlLite& store);
  void _install(MySqlLite& store, int64_t wallMs);

  // The local date of a wall-clock time as "2026-03-07".
  static std::string dateLabel(int64_t wallMs);
};

}  // namespace mellowcap
