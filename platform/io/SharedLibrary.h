#pragma once
#include <initializer_list>
#include <string>

namespace platform {

// A system library opened while the program runs, rather than mapped with the program at its
// start: the program pays for a library (and every library it brings) only once it needs it.
// Opened libraries stay loaded for the rest of the program; their functions are looked up by
// name into typed pointers.
class SharedLibrary {
 public:
  // Opens the first of `names` that loads; `error` says why none did.
  explicit SharedLibrary(std::initializer_list<const char*> names);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool isOpen() const { return handle_ != nullptr; }
  const std::string& error() const { return error_; }

  // Points `fn` at the library's function `name`; false (and `fn` null, the name in `error`)
  // when the library is not open or lacks it.
  template <class F>
  bool bind(F*& fn, const char* name) {
    fn = reinterpret_cast<F*>(find(name));
    return fn != nullptr;
  }

 private:
  void* find(const char* name);

  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace platform
