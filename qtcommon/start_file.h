#pragma once
// A project given on a program's command line (a double click on a project
// file in the desktop's file manager) is opened by the program's own
// File > "Open" command once the window is up, so it goes through the same
// questions and checks as a file chosen in the Open dialog. The program's file
// dialogs are wrapped in a PresetOpenDialogs that answers that Open.
#include <QMainWindow>

namespace velmora::qt {

// The file named by the first command-line argument, or "" when none.
QString start_file(const QStringList& arguments);

// Triggers the window's "Open" command (its action named or captioned "Open")
// when the event loop starts.
void open_at_start(QMainWindow* window);

}  // namespace velmora::qt
