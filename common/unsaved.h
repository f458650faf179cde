#pragma once
// The one guard in front of every command that would discard the document
// (closing the window, New, Open): when there are unsaved changes it asks
// whether to save them. "Yes" saves and lets the command go on only when the
// save succeeded (a project with no name, a cancelled save dialog or a failed
// write stop it); "No" discards; "Cancel" or closing the question stops it.
#include "common/ports.h"
#include "common/translate.h"

#include <functional>
#include <string>

namespace velmora {

inline constexpr const char* kSaveChangesQuestion = VT_NOOP("Messages", "Would you like to save the changes?");

// True when the command may go on. `save` returns true when the document was
// saved; an exception it throws is shown as an error and stops the command.
bool may_discard_changes(bool changed, Messages& messages, const std::function<bool()>& save,
                         const std::string& text = kSaveChangesQuestion, const std::string& title = "Warning");

}  // namespace velmora
