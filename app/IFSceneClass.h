#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/IFScene.h"

namespace mellowcap {

// A scene class as a value: its name (the text form used in messages and comparisons) and how to
// construct a scene of it without arguments. Two classes are the same when their names are.
class IFSceneClass {
 public:
  using Factory = std::function<std::shared_ptr<IFScene>()>;

  IFSceneClass() = default;
  IFSceneClass(std::string name, Factory make) : name_(std::move(name)), make_(std::move(make)) {}

  // The class of scene type T, which must derive from IFScene and be default-constructible.
  template <class T>
  static IFSceneClass of(std::string name) {
    return IFSceneClass(std::move(name), [] { return std::static_pointer_cast<IFScene>(std::make_shared<T>()); });
  }

  const std::string& name() const { return name_; }
  bool empty() const { return name_.empty(); }
  explicit operator bool() const { return !name_.empty(); }
  std::shared_ptr<IFScene> make() const { return make_ ? make_() : nullptr; }

  bool operator==(const IFSceneClass& other) const { return name_ == other.name_; }

 private:
  std::string name_;
  Factory make_;
};

}  // namespace mellowcap
