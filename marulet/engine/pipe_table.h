#pragma once
// Editing rules of the pipe table: selection and the diameter editors, keys,
// row buttons, pasting, and the data check run before every calculation.
#include "common/paste.h"
#include "common/ports.h"
#include "marulet/engine/document.h"

#include <string>

namespace velmora::marulet {

// Records the cell and rebuilds `dplglist`, `dmmlist`, `dreallist` from the
// catalogue rows of the selected row's material.
void select_cell(Document& doc, int col, int row);
// Item `index` chosen in the drop-down of column 7, 8 or 9 of the selected row.
void choose_item(Document& doc, int col, int index);
// A key released in the selected cell (after the cell's text was edited).
void key_released(Document& doc);

void add_row(Document& doc);
void insert_row(Document& doc);
void delete_row(Document& doc);
// The pipe table holds at most this many rows, the two header rows included
// (the paste's row counter is 8-bit).
inline constexpr int kMaxPipeRows = 255;

// Clipboard text pasted at the top-left cell (left, top) of the selection,
// through the suite's one paste routine: CR LF, LF or CR line ends, the table
// grows to hold the block (to kMaxPipeRows), rows below the block are kept,
// and what the table cannot hold is reported as a warning. Pipe numbers
// follow, "To Calculate" is enabled and the project is marked modified.
paste::Result paste(Document& doc, Messages& messages, const std::string& text, int left, int top);

// Data rows up to the last one that holds anything besides its pipe number;
// the empty rows below it are what "To Calculate" drops.
int filled_rows(const Document& doc);

// True when the pipe table may be calculated; shows the warnings otherwise.
bool DatosOK(Document& doc, Messages& messages);

// Ground elevation of every drawn node, from the last pipe-table row naming it.
void rebuild_tramosz(Document& doc);

}  // namespace velmora::marulet
