#pragma once
// Runs a command of the engine from a window: a malformed file, a number that
// does not read or a refused command is shown as an error and the window
// goes on. Returns whether the command ran to its end.
#include "common/errors.h"
#include "common/ports.h"

namespace velmora::tosquin::ui {

template <typename F>
bool guarded(Messages& messages, F&& command) {
    try {
        command();
        return true;
    } catch (const FileError& e) {
        messages.error(e.what());
    } catch (const ConversionError& e) {
        messages.error(e.what());
    } catch (const CommandError& e) {
        messages.error(e.what());
    }
    return false;
}

}  // namespace velmora::tosquin::ui
