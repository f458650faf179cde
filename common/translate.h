#pragma once
// User-visible texts of the engines in the user's language.
//
// The engines are standard C++ and know nothing of Qt's translation system, so
// the windowed programs install one hook at start (qtcommon/translation.h)
// that looks a text up in the loaded translation; the command-line tool and
// the tests install none and get the English source text unchanged.
//
// Two spellings, both recognised by lupdate (translations/CMakeLists.txt maps
// them onto Qt's own):
//
//   vtr("Kelvaro", "Pipes with incomplete Data: %1")     translates now;
//   VT_NOOP("Table", "Elevation")                        only marks a text that
//                                                        is stored in English (a
//                                                        table header) and is
//                                                        translated where shown.
//
// A message with variable parts is one text with %1 ... %9 in it, filled after
// the lookup with `fill`, so a translation may reorder them.
#include <initializer_list>
#include <string>

namespace velmora {

// Returns the translation of `source` in `context` (UTF-8), `source` when it has none.
using TranslateHook = std::string (*)(const char* context, const char* source);

// Installs the hook for the whole program (nullptr: English source texts).
void set_translate_hook(TranslateHook hook);

// `source` in the user's language (UTF-8).
std::string vtr(const char* context, const char* source);

// `text` with %1 ... %9 replaced by the arguments in order (a missing argument
// leaves its marker as it is; "%%" is not special).
std::string fill(std::string text, std::initializer_list<std::string> args);

}  // namespace velmora

// Marks a text for the translation file without translating it here.
#define VT_NOOP(context, source) source
