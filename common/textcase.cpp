#include "common/textcase.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace velmora::textcase {
namespace {

// The language-neutral rules: no Turkish dotless i under a Turkish locale.
const icu::Locale& neutral() { return icu::Locale::getRoot(); }

std::string to_utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

icu::UnicodeString from_utf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}  // namespace

std::string upper(std::string_view utf8) { return to_utf8(from_utf8(utf8).toUpper(neutral())); }

std::string lower(std::string_view utf8) { return to_utf8(from_utf8(utf8).toLower(neutral())); }

bool contains_lower(std::string_view text, std::string_view part) {
    return lower(text).find(lower(part)) != std::string::npos;
}

}  // namespace velmora::textcase
