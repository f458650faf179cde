#pragma once
// Upper and lower case of UTF-8 text by the Unicode rules, the same in every
// program and whatever the process locale: "reunión" <-> "REUNIÓN",
// "ñandú" <-> "ÑANDÚ". Filters that compare "in lower case" and headers
// written "in upper case" use these.
#include <string>
#include <string_view>

namespace velmora::textcase {

std::string upper(std::string_view utf8);
std::string lower(std::string_view utf8);
// True when `text` contains `part`, both compared in lower case (an empty
// part is contained in every text).
bool contains_lower(std::string_view text, std::string_view part);

}  // namespace velmora::textcase
