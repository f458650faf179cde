#pragma once
// The "Data" tab: reset of the window (`nuevoproyecto`), the station table's
// commands and paste, the tab-change validation and `prepararperfil`, which
// takes the station table into the design lists.
#include "tosquin/engine/document.h"

#include "common/canvas.h"
#include "common/ports.h"

#include <string>

namespace velmora::tosquin {

// Resets the window to an empty project. Re-reads the units table when a data
// folder is set (throws FileError when it is malformed).
void nuevoproyecto(Document& doc);

// Leaving a tab: validation messages, then `prepararperfil`. Returns whether
// the tab change goes ahead.
bool leave_tab(Document& doc, Messages& messages);
// Returns false when the tab change must be refused.
bool prepararperfil(Document& doc, Messages& messages);

// "Main Pipeline" shown: when the design is marked for recalculation, takes
// the station count, flow and residual pressure from the edits, draws the
// graph and designs. Returns false when nothing was redone.
bool show_main_pipeline(Document& doc, Messages& messages, Canvas& canvas);
// "Data" shown: the survey book is laid out again.
void show_data_tab(Document& doc);

// Keys as the tables distinguish them when released.
enum class Key { Digit, Dot, Backspace, Arrow, Other };

// A project name as a file name: characters that cannot stand in a file
// name ("/", "\\", ":", "*", "?", double quote, "<", ">", "|", controls)
// become "_"; a ".lin" typed with it is dropped. Dots stay.
std::string project_file_name(const std::string& name);
// The name without a ".lin" extension (any case) typed at its end.
std::string without_lin_extension(const std::string& name);

// Takes the station table into the design lists (`listacam`, `listacota`,
// the ends and the graph scales); a prepared profile's boxes and valves are
// fitted to it. Throws CommandError naming the first station whose distance
// or elevation is not a number; nothing changes then.
void take_station_table(Document& doc);
// The station table was edited: the profile is taken again before the next
// design or save.
void stations_edited(Document& doc);

// Station table commands.
void trim_station_table(Document& doc);
void station_key_released(Document& doc, Key key, int col, int row);
void insert_station(Document& doc, int row);
void delete_station(Document& doc, int row);
void add_station(Document& doc);
void set_input_mode(Document& doc, InputMode mode);

// Rows of the station table after a reset: the most a paste can fill.
inline constexpr int kStationTableRows = 2500;

// Profile paste into the station table at the selection's top-left cell
// (never above the header). The table grows to hold the pasted rows (up to
// kStationTableRows, reporting what it cannot hold) and keeps the stations
// below them; empty rows after the last station go. The pasted rows are
// checked for numbers and for a distance or elevation equal to a
// neighbour's.
void paste_profile(Document& doc, Messages& messages, const std::string& text, int col, int row);

}  // namespace velmora::tosquin
