#pragma once
// Number <-> text, locale independent, "." as decimal separator.
//
// Reading:
//   read_lenient  - whole text must be a number, else 0 (empty included)
//   read_strict   - whole text must be a number, else ConversionError with the
//                   reader's message: 'abc' is not a valid floating point value
//   read_int_*    - the same for whole numbers
//   val           - the longest leading number ("12.5m" -> 12.5), 0 when none
// Writing:
//   format_general - shortest text of at most 15 significant digits, no
//                    thousands separator; scientific ("1E-7", "1.5E20") below
//                    1E-5 or from 1E15 on
//   format_fixed   - k decimals, optional thousands separators; ties of the
//                    exact binary value go to the even digit
//   format_pattern - "#,##0.00", "0.000", "0", "%.2n", "%.2f" ...
//   round_to       - scale by 10^k, round half to even, scale back
//   roundtrip_general - the number a cell holds after writing x in general
//                    format and reading it back
#include <optional>
#include <string>
#include <string_view>

namespace velmora::numtext {

double read_lenient(std::string_view text);
double read_strict(std::string_view text);
long long read_int_lenient(std::string_view text);
long long read_int_strict(std::string_view text);
// True when the whole text (surrounding blanks allowed) is a number.
bool is_number(std::string_view text);
bool is_integer(std::string_view text);
double val(std::string_view text);

// A number as a table shows it: its value and the pattern that writes it
// back as shown -- "" for the general format ("12.7399999999998", "610"),
// "0.00" for "12.50", "#,##0.00" for "2,857.99", "#,##0" for "1,250".
// Nothing when the text is no number or no such pattern gives it back
// ("Total", "Q= 3.50 l/s", "1,5"). Texts the lenient readers take but no
// pattern writes (".5", "+2") read with the general pattern.
struct ShownNumber {
    double value = 0;
    std::string pattern;
};
std::optional<ShownNumber> read_shown(std::string_view text);

// The decimal separator used by read_*/format_* variants that take one.
double read_lenient(std::string_view text, char decimal_separator);
double read_strict(std::string_view text, char decimal_separator);

// Stored text and the user's decimal separator. Files and tables hold numbers
// with "."; a program that follows the user's locale shows and accepts its
// separator only on screen.
//   to_user_decimal   - a stored number shown with the user's separator
//                       ("0.5" -> "0,5"); any other text unchanged
//   from_user_decimal - a number typed with the user's separator stored with
//                       "." ("0,5" -> "0.5"); any other text (a number already
//                       written with ".", a word) unchanged
//   canonical_decimal - from_user_decimal with ",": how a number written with a
//                       decimal comma by an earlier version reads
std::string to_user_decimal(std::string_view stored, char decimal_separator);
std::string from_user_decimal(std::string_view typed, char decimal_separator);
std::string canonical_decimal(std::string_view text);

std::string format_general(double x);
std::string format_general(double x, char decimal_separator);
std::string format_fixed(double x, int decimals, bool thousands = false);
std::string format_pattern(double x, std::string_view pattern);
std::string format_int(long long v);

double round_to(double x, int decimals);
double roundtrip_general(double x);

}  // namespace velmora::numtext
