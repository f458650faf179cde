#pragma once
// One file fetched whole over HTTP(S) with libcurl, for the programs without
// windows (the updater and the command-line tool). Certificates are checked;
// redirects are followed to https:// only. A server error status, a transfer
// that ends before its announced length, more than `max_bytes`, or a network
// error throws std::runtime_error naming the address and the reason.
#include <cstdint>
#include <string>

#include "common/translate.h"

namespace velmora::launcher {

inline constexpr const char* kNoHttpLibrary = VT_NOOP("Launcher", "the HTTP library could not be initialised");
inline constexpr const char* kTooLarge = VT_NOOP("Launcher", "%1 is larger than the %2 bytes expected");
inline constexpr const char* kCutShort = VT_NOOP("Launcher", "The transfer of %1 ended before its end");
inline constexpr const char* kHttpError = VT_NOOP("Launcher", "HTTP error %1 for %2");

std::string curl_fetch(const std::string& url, std::uint64_t max_bytes, long timeout_seconds = 120);

}  // namespace velmora::launcher
