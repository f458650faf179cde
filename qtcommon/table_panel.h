#pragma once
// The right side of a designer's "Data/Drawing" tab, as Kelvaro and Marulet
// lay it out: the data table above a row of buttons, "To Calculate" at the
// left and "Add Row", "Insert Row", "Delete Row" at the right; a right click
// on the table offers "Paste".
#include "qtcommon/grid_view.h"

#include <QList>
#include <QString>

#include <functional>

class QPushButton;

namespace velmora::qt {

struct TablePanelCommands {
    std::function<void()> calculate;
    std::function<void()> add_row;
    std::function<void()> insert_row;
    std::function<void()> delete_row;
    std::function<void()> paste;
};

struct TablePanel {
    QWidget* widget = nullptr;
    // "To Calculate", "Add Row", "Insert Row", "Delete Row".
    QList<QPushButton*> buttons;
};

// `table` is put into the panel (it becomes a child of the panel's widget).
TablePanel make_table_panel(GridView* table, TablePanelCommands commands, QWidget* parent);

// Lays out the whole "Data/Drawing" tab: the plan on the left (three parts of
// the width), the table panel on the right (two parts), in a splitter. Each
// row command (add, insert, delete) runs `after_row_command` once it is done,
// with the command's caption as the button shows it, so the window can record
// the step and show what it changed.
TablePanel lay_out_data_tab(QWidget* tab, QWidget* plan, GridView* table, TablePanelCommands commands,
                            const std::function<void(const QString& caption)>& after_row_command);

}  // namespace velmora::qt
