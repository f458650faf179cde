#include "launcher/engine/curl_fetch.h"

#include "common/translate.h"

#include <curl/curl.h>

#include <memory>
#include <stdexcept>

namespace velmora::launcher {
namespace {

struct Sink {
    std::string data;
    std::uint64_t max_bytes;
    bool too_large = false;
};

size_t write_body(char* bytes, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    if (sink->data.size() + n > sink->max_bytes) {
        sink->too_large = true;
        return 0;  // ends the transfer with CURLE_WRITE_ERROR
    }
    sink->data.append(bytes, n);
    return n;
}

}  // namespace

std::string curl_fetch(const std::string& url, std::uint64_t max_bytes, long timeout_seconds) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) throw std::runtime_error(vtr("Launcher", kNoHttpLibrary));
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) throw std::runtime_error(vtr("Launcher", kNoHttpLibrary));
    Sink sink{{}, max_bytes};
    char error[CURL_ERROR_SIZE] = "";
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, timeout_seconds);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, write_body);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Velmora updater");
    CURLcode rc = curl_easy_perform(c);
    if (sink.too_large)
        throw std::runtime_error(fill(vtr("Launcher", kTooLarge), {url, std::to_string(max_bytes)}));
    if (rc == CURLE_PARTIAL_FILE) throw std::runtime_error(fill(vtr("Launcher", kCutShort), {url}));
    if (rc != CURLE_OK)
        throw std::runtime_error(url + ": " + (error[0] ? std::string(error) : std::string(curl_easy_strerror(rc))));
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) throw std::runtime_error(fill(vtr("Launcher", kHttpError), {std::to_string(status), url}));
    return std::move(sink.data);
}

}  // namespace velmora::launcher
