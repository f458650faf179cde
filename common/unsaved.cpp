#include "common/unsaved.h"

#include <exception>

namespace velmora {

bool may_discard_changes(bool changed, Messages& messages, const std::function<bool()>& save,
                         const std::string& text, const std::string& title) {
    if (!changed) return true;
    // A text marked VT_NOOP("Messages", ...) comes in English and is shown translated.
    switch (messages.ask_save(vtr("Messages", text.c_str()), title)) {
        case Answer::No: return true;
        case Answer::Yes:
            try {
                return save();
            } catch (const std::exception& e) {
                messages.error(e.what());
                return false;
            }
        default: return false;
    }
}

}  // namespace velmora
