#pragma once
#include <string>

#include "services/BaseClass.h"

namespace mellowcap {

// The base of the install-attribution service.
class AnalyticsBase : public BaseClass {
 public:
  explicit AnalyticsBase(std::string name) : BaseClass(std::move(name)) {}
};

}  // namespace mellowcap
