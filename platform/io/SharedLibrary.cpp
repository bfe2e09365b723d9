/*
 * Tries library names in turn through dlopen, keeps the first handle that loads and looks
 * functions up in it; failures become text instead of exceptions.
 */
#include "platform/io/SharedLibrary.h"

#include <dlfcn.h>

namespace platform {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle_) {
      // Drops the reasons collected from names that failed earlier.
      error_.clear();
      return;
    }
    const char* why = dlerror();
    if (!error_.empty()) error_ += "; ";
    error_ += why ? why : name;
  }
  if (error_.empty()) error_ = "no library named";
}

void* SharedLibrary::find(const char* name) {
  if (!handle_) return nullptr;
  void* p = dlsym(handle_, name);
  if (!p) error_ = std::string("no ") + name + " in the library";
  return p;
}

}  // namespace platform
