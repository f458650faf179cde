#pragma once
// One file fetched whole over HTTP(S) with libcurl, for the programs without
// windows (the updater and the command-line tool). Certificates are checked;
// redirects are followed to https:// only. A server error status, a transfer
// that ends before its announced length, more than `max_bytes`, or a network
// error throws std::runtime_error naming the address and the reason.
#include <cstdint>
#include <string>

namespace velmora::launcher {

std::string curl_fetch(const std::string& url, std::uint64_t max_bytes, long timeout_seconds = 120);

}  // namespace velmora::launcher
