/*
 * Opens libcurl on first use and fills a table of its function pointers, one time per process,
 * which load and curl() then share.
 */
#include "platform/net/CurlLibrary.h"

#include "platform/io/SharedLibrary.h"

namespace platform {

namespace {

struct Loaded {
  CurlLibrary calls;
  bool ok = false;
  std::string error;

  Loaded() {
    static SharedLibrary library({"libcurl.so.4"});
    ok = library.isOpen();
// The && stops binding at the first missing call, so global_init below runs only with its pointer
// set.
#define MELLOWCAP_CURL_BIND(name) ok = ok && library.bind(calls.name, "curl_" #name);
    MELLOWCAP_CURL_CALLS(MELLOWCAP_CURL_BIND)
#undef MELLOWCAP_CURL_BIND
    if (!ok) {
      error = "libcurl could not be loaded: " + library.error();
    } else if (calls.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      ok = false;
      error = "libcurl did not start";
    }
  }
};

const Loaded& loaded() {
  static const Loaded once;
  return once;
}

}  // namespace

bool CurlLibrary::load(std::string* error) {
  const Loaded& l = loaded();
  if (!l.ok && error) *error = l.error;
  return l.ok;
}

const CurlLibrary& curl() { return loaded().calls; }

}  // namespace platform
