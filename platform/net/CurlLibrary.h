#pragma once
#include <curl/curl.h>

#include <string>

namespace platform {

// The libcurl calls the HTTP client makes.
#define MELLOWCAP_CURL_CALLS(X)                                                                             \
  X(easy_cleanup) X(easy_getinfo) X(easy_init) X(easy_setopt) X(easy_strerror) X(global_init)              \
  X(multi_add_handle) X(multi_cleanup) X(multi_info_read) X(multi_init) X(multi_perform) X(multi_remove_handle) \
  X(slist_append) X(slist_free_all)

// libcurl, loaded with the first request: a run that sends none never maps it, nor the TLS,
// name and compression libraries that come with it. `curl().easy_init()` calls curl_easy_init.
struct CurlLibrary {
#define MELLOWCAP_CURL_POINTER(name) decltype(&curl_##name) name = nullptr;
  MELLOWCAP_CURL_CALLS(MELLOWCAP_CURL_POINTER)
#undef MELLOWCAP_CURL_POINTER

  // Loads the library once and starts it (its global set-up); false, with the reason in
  // `error` when given, when it cannot be loaded, lacks a call or does not start.
  static bool load(std::string* error = nullptr);
};

// The loaded library: only once `CurlLibrary::load` has succeeded.
const CurlLibrary& curl();

}  // namespace platform
