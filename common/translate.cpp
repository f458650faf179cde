#include "common/translate.h"

#include <atomic>
#include <vector>

namespace velmora {
namespace {
std::atomic<TranslateHook> g_hook{nullptr};
}  // namespace

void set_translate_hook(TranslateHook hook) { g_hook.store(hook); }

std::string vtr(const char* context, const char* source) {
    if (TranslateHook hook = g_hook.load()) return hook(context, source);
    return source;
}

std::string fill(std::string text, std::initializer_list<std::string> args) {
    const std::vector<std::string> list(args);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const size_t k = static_cast<size_t>(text[i + 1] - '1');
            if (k < list.size()) {
                out += list[k];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace velmora
