/*
 * Builds the modal dialogs for the diameter catalogue, the working-pressure factor, predetermined
 * diameters, predetermined sections and the options pages. Each dialog shows one or more
 * qt::GridView bound to a Grid owned by the document, by the dialog's window state or by the
 * dialog itself, turns view signals into calls to engine functions, and refreshes the view after
 * each change. The catalogue and options dialogs take a snapshot of the data folder's files when
 * opened and restore it on cancel, while their accept path hands the window state to engine
 * functions run under guarded. The two predetermined dialogs need prepare() before they are shown;
 * their accept runs a check and stays open with a warning while the check returns a message.
 */
#include "tosquin/ui/dialogs.h"

#include "common/errors.h"
#include "common/numtext.h"
#include "tosquin/ui/guarded.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::tosquin::ui {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Word wrap lets long notes break over lines instead of widening the page they sit on.
QLabel* note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// Installs a display hook on the model: fixed cells go through shown_header, and with section_rows
// the first column goes through shown_sheet_label. The grid's stored text is left unchanged.
void show_translated(qt::GridView* view, bool section_rows) {
    qt::GridModel* model = view->grid_model();
    model->set_shown_text([model, section_rows](int col, int row, const std::string& text) -> std::optional<std::string> {
        std::string shown = text;
        if (model->is_fixed(col, row)) shown = shown_header(text);
        else if (section_rows && col == 0) shown = shown_sheet_label(text);
        // Returning nullopt when the translation changes nothing lets the model show the stored
        // text as it is.
        if (shown == text) return std::nullopt;
        return shown;
    });
}

// ---- "Diameters" -------------------------------------------------------------

CatalogueDialog::CatalogueDialog(Document& doc, Messages& messages, QWidget* parent)
    : QDialog(parent), doc_(doc), messages_(messages) {
    setWindowTitle(tr("Diameters"));
    // The view is bound to window_.grid, which open_window replaces by assignment; the grid keeps
    // the same address.
    view_ = new qt::GridView(&window_.grid, this);
    show_translated(view_);
    auto* add = new QPushButton(tr("Add"), this);
    auto* del = new QPushButton(tr("Delete"), this);
    auto* ins = new QPushButton(tr("Insert"), this);
    ok_ = new QPushButton(tr("Ok"), this);
    cancel_ = new QPushButton(tr("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (auto* b : {add, del, ins, ok_, cancel_}) buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    layout->addLayout(buttons);
    resize(900, 520);

    // Add, delete and insert edit window_ and not the document; catalogue_close writes the result
    // out only when the dialog is accepted.
    connect(add, &QPushButton::clicked, this, [this] {
        catalogue_add(window_);
        view_->refresh();
    });
    connect(del, &QPushButton::clicked, this, [this] {
        catalogue_delete(window_, view_->current_row());
        view_->refresh();
    });
    connect(ins, &QPushButton::clicked, this, [this] {
        catalogue_insert(window_, view_->current_row());
        view_->refresh();
    });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(view_, &qt::GridView::cell_edited, this, [this](int, int, const QString&) { window_.cambio = true; });
    // Only columns 3, 7, 8 and 9 call convert_pressures on the row where the key was released.
    connect(view_, &qt::GridView::key_released, this, [this](int, int col, int row) {
        if (col == 3 || col == 7 || col == 8 || col == 9) {
            convert_pressures(window_.grid, col, row);
            view_->refresh();
        }
    });
}

void CatalogueDialog::open_window() {
    // When open_catalogue fails, guarded reports it and returns false, so the dialog is not shown
    // and no snapshot is taken.
    if (!guarded(messages_, [&] { window_ = open_catalogue(doc_); })) return;
    // The snapshot is taken after opening, so a cancel puts the data folder back as it was at this
    // point.
    visit_files_ = FilesSnapshot::of_folder(doc_.carpetadatos, {});
    // Row 0 is kept as the fixed header row.
    window_.grid.set_fixed_rows(1);
    view_->set_grid(&window_.grid);
    view_->refresh();
    exec();
}

// Ok and Cancel both end here: an accept writes through catalogue_close, and anything else
// restores the folder snapshot.
void CatalogueDialog::done(int result) {
    if (result == QDialog::Accepted)
        guarded(messages_, [&] { catalogue_close(doc_, window_, messages_); });
    else
        guarded(messages_, [&] { visit_files_.restore(); });
    // Clearing the flag means the next opening does not start with a change already marked.
    window_.cambio = false;
    QDialog::done(result);
}

// ---- "Working pressure for design" -------------------------------------------

WorkingPressureDialog::WorkingPressureDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Working pressure for design"));
    edit_ = new QLineEdit("80", this);
    // The validator allows 0 to 1000 and also accepts partial input such as an empty field while
    // typing.
    edit_->setValidator(new QIntValidator(0, 1000, edit_));
    edit_->setMaximumWidth(60);
    auto* ok = new QPushButton(tr("Ok"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(edit_);
    row->addWidget(new QLabel(tr("%"), this));
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("The pressure specified by the manufacturer "), this));
    layout->addWidget(new QLabel(tr("in column 2, will be affected by this factor"), this));
    layout->addLayout(row);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// The lenient reader is used because the field may hold text the validator accepted only as
// partial input.
int WorkingPressureDialog::percent() const { return static_cast<int>(numtext::read_int_lenient(edit_->text().toStdString())); }

// ---- "Predetermined Diameters" -----------------------------------------------

PredeterminedDiametersDialog::PredeterminedDiametersDialog(Document& doc, Messages& messages, QWidget* parent)
    : QDialog(parent), doc_(doc), messages_(messages) {
    setWindowTitle(tr("Predetermined Diameters"));
    // This view edits doc_.predeterminados directly, so every change lands in the document right
    // away.
    view_ = new qt::GridView(&doc_.predeterminados, this);
    show_translated(view_);
    // The columns widen to their headers as shown (the Spanish ones run longer).
    view_->set_widen_to_fit(qt::GridView::Fit::Headers);
    ok_ = new QPushButton(tr("Ok"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("The simulator will force the use of these diameters in the design"), this));
    layout->addWidget(view_);
    layout->addWidget(ok_, 0, Qt::AlignHCenter);
    resize(680, 320);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    // The changed flag is set both on press and on release, so any key counts as a change even
    // when the release handler does nothing.
    connect(view_, &qt::GridView::key_pressed, this, [this](int, int, int) { doc_.cambios = true; });
    connect(view_, &qt::GridView::key_released, this, [this](int, int, int row) {
        doc_.cambios = true;
        predetermined_key_released(doc_, row);
        view_->refresh();
    });
    // Only columns 3 and 4, the drop-down columns set in prepare, react. The chosen text's
    // position in its list is passed on: with a list of "50" and "63", choosing "63" gives index
    // 1. Text not in the list is ignored.
    connect(view_, &qt::GridView::cell_edited, this, [this](int col, int row, const QString& text) {
        if (col != 3 && col != 4) return;
        const auto& items = col == 3 ? lists_.dpul : lists_.dmm;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == text.toStdString()) {
                pick_predetermined_diameter(doc_, lists_, col, row, static_cast<int>(i));
                doc_.cambios = true;
                view_->refresh();
                return;
            }
    });
}

// Must run before the dialog is shown: it opens the table, loads both diameter lists and binds
// them to the drop-down editors.
void PredeterminedDiametersDialog::prepare() {
    open_predetermined_diameters(doc_);
    lists_ = diameter_lists(doc_.ref);
    Grid& g = doc_.predeterminados;
    g.set_editor(0, ColumnEditor{EditorKind::ReadOnly, {}});
    g.set_editor(1, ColumnEditor{EditorKind::ReadOnly, {}});
    g.set_editor(3, ColumnEditor{EditorKind::DropDown, lists_.dpul});
    g.set_editor(4, ColumnEditor{EditorKind::DropDown, lists_.dmm});
    // Columns 1 and 2 get 120 pixels and columns 3 and 4 get 150; column 0 keeps its width.
    for (int c = 1; c < 5; ++c) g.set_col_width(c, c < 3 ? 120 : 150);
    view_->refresh();
}

void PredeterminedDiametersDialog::accept() {
    const std::string message = check_predetermined_diameters(doc_);
    // A non-empty message from the check keeps the dialog open so the table can be corrected.
    if (!message.empty()) {
        messages_.warning("Warning", message);
        return;
    }
    QDialog::accept();
}

void PredeterminedDiametersDialog::reject() {
    // The table is always closed; a message is only shown as a warning and the dialog closes
    // anyway.
    const std::string message = close_predetermined_diameters(doc_);
    if (!message.empty()) messages_.warning("Warning", message);
    QDialog::reject();
}

// ---- "Predetermined Sections" ------------------------------------------------

PredeterminedSectionsDialog::PredeterminedSectionsDialog(Document& doc, Messages& messages, QWidget* parent)
    : QDialog(parent), doc_(doc), messages_(messages) {
    setWindowTitle(tr("Predetermined Sections"));
    view_ = new qt::GridView(&doc_.tramosfijos, this);
    show_translated(view_);
    // The columns widen to their headers as shown (the Spanish ones run longer).
    view_->set_widen_to_fit(qt::GridView::Fit::Headers);
    ok_ = new QPushButton(tr("Ok"), this);
    clear_ = new QPushButton(tr("Clear"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(clear_);
    buttons->addWidget(ok_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("The simulator will force the use of these type of pipes in the design"), this));
    layout->addWidget(new QLabel(tr("Right click to delete/insert rows"), this));
    layout->addWidget(view_);
    layout->addLayout(buttons);
    resize(560, 420);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(clear_, &QPushButton::clicked, this, [this] {
        clear_fixed_sections(doc_);
        view_->refresh();
    });
    // Moving to another cell resets the typed prefix and the edit triggers for that column.
    connect(view_, &qt::GridView::current_changed, this, [this](int col, int) { cell_selected(col); });
    connect(view_, &qt::GridView::key_released, this, [this](int key, int col, int row) {
        // The changed flag is set for every released key, even the ones filtered out below.
        doc_.cambios = true;
        // Only columns 2 and 3 complete typed text, and only for printable ASCII from 0x21 to
        // 0x7E, so space and control keys are skipped. Each key goes to type_in_fixed_section
        // together with the prefix typed so far, and the prefix it returns is kept for the next
        // key.
        if ((col != 2 && col != 3) || key <= 0x20 || key >= 0x7f) return;
        prefix_ = type_in_fixed_section(doc_, col, row, prefix_, static_cast<char>(key));
        view_->refresh();
    });
    // The menu's Delete and Insert act on the current row, not on the row under the pointer.
    connect(view_, &qt::GridView::context_menu_requested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        menu.addAction(tr("Delete"), this, &PredeterminedSectionsDialog::delete_row);
        menu.addAction(tr("Insert"), this, &PredeterminedSectionsDialog::insert_row);
        menu.exec(pos);
    });
}

void PredeterminedSectionsDialog::cell_selected(int col) {
    // A new cell starts with an empty prefix, so completion never carries typed letters from one
    // cell to another.
    prefix_.clear();
    // The type and working-pressure columns complete what is typed from the
    // catalogue instead of taking the typed text.
    view_->setEditTriggers(col == 2 || col == 3 ? QAbstractItemView::NoEditTriggers
                                                : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                                      QAbstractItemView::AnyKeyPressed |
                                                      QAbstractItemView::SelectedClicked);
}

// Must run before the dialog is shown; column 3 gets 160 pixels and columns 0 to 2 get 100.
void PredeterminedSectionsDialog::prepare() {
    write_predetermined_headers(doc_);
    for (int c = 0; c < 4; ++c) doc_.tramosfijos.set_col_width(c, c == 3 ? 160 : 100);
    view_->refresh();
    // Sets the edit triggers for the column that is already current, since no current_changed
    // signal comes before the first move.
    cell_selected(view_->current_col());
}

void PredeterminedSectionsDialog::delete_row() {
    delete_fixed_section(doc_, view_->current_row());
    view_->refresh();
}

void PredeterminedSectionsDialog::insert_row() {
    insert_fixed_section(doc_, view_->current_row());
    view_->refresh();
}

void PredeterminedSectionsDialog::accept() {
    const std::string message = check_fixed_sections(doc_);
    if (!message.empty()) {
        messages_.warning("Warning", message);
        return;
    }
    QDialog::accept();
}

void PredeterminedSectionsDialog::reject() {
    const std::string message = close_fixed_sections(doc_);
    if (!message.empty()) messages_.warning("Warning", message);
    QDialog::reject();
}

// ---- "Options" -----------------------------------------------------------------

OptionsDialog::OptionsDialog(Document& doc, Messages& messages, WorkingPressureDialog& working_pressure,
                             QWidget* parent)
    : QDialog(parent), doc_(doc), messages_(messages), working_pressure_(working_pressure) {
    setWindowTitle(tr("Options"));
    list_ = new QListWidget(this);
    list_->addItems({tr("Units"), tr("Working Pressure/HWC"), tr("Minimun Diameter"),
                     tr("Works\u00B4 Unit Prices - Currency symbol")});
    // As wide as its longest page name (the Spanish ones run longer).
    list_->setFixedWidth(std::max(250, list_->sizeHintForColumn(0) + 2 * list_->frameWidth() + 8));
    stack_ = new QStackedWidget(this);

    // Units.
    auto* units = new QWidget(stack_);
    units_view_ = new qt::GridView(&doc_.ref.unidades, units);
    // The units file keeps the quantities' and units' English names; the
    // table shows them in the user's language, the symbols as they are.
    [[maybe_unused]] static const char* const kUnitWords[] = {
        QT_TR_NOOP("Length (L)"),        QT_TR_NOOP("meter"),           QT_TR_NOOP("Internal Diameter (ID)"),
        QT_TR_NOOP("Friction Head Loss (HF)"), QT_TR_NOOP("Velocity"),  QT_TR_NOOP("meters per second"),
        QT_TR_NOOP("Flow"),              QT_TR_NOOP("liters per second")};
    units_view_->set_widen_to_fit(qt::GridView::Fit::Everything);
    // Header cells go through shown_header and columns 0 and 1 through tr; other columns keep
    // their stored text, for example symbols.
    units_view_->grid_model()->set_shown_text(
        [this, model = units_view_->grid_model()](int col, int row,
                                                  const std::string& text) -> std::optional<std::string> {
            if (model->is_fixed(col, row)) return shown_header(text);
            if (col < 2) return tr(text.c_str()).toStdString();
            return std::nullopt;
        });
    units_view_->grid_model()->set_read_only(true);
    diameter_unit_ = new QComboBox(units);
    // Shown in the user's language; the unit files keep the English words.
    for (const char* unit : {QT_TR_NOOP("inch"), QT_TR_NOOP("millimeter")}) diameter_unit_->addItem(tr(unit), unit);
    pressure_unit_ = new QComboBox(units);
    for (const char* unit : {QT_TR_NOOP("pounds per square inch"), QT_TR_NOOP("Kg per square cm"),
                             QT_TR_NOOP("atmosphere"), QT_TR_NOOP("megapascal")})
        pressure_unit_->addItem(tr(unit), unit);
    auto* unit_boxes = new QGridLayout;
    unit_boxes->addWidget(new QLabel(tr("Nominal Diameter (ND)"), units), 0, 0);
    unit_boxes->addWidget(diameter_unit_, 0, 1);
    unit_boxes->addWidget(new QLabel(tr("Working Pressure (P)"), units), 1, 0);
    unit_boxes->addWidget(pressure_unit_, 1, 1);
    auto* ul = new QVBoxLayout(units);
    ul->addWidget(units_view_);
    ul->addLayout(unit_boxes);
    ul->addWidget(note(tr("The units change will affect the entire calculation process"), units));
    ul->addWidget(note(tr("Make sure that the pipes file corresponds to the units especified in this table"), units));

    // Working pressure and HWC.
    auto* pressures = new QWidget(stack_);
    pressures_view_ = new qt::GridView(&doc_.ref.presiones, pressures);
    show_translated(pressures_view_);
    load_ = new QPushButton(tr("Load from file"), pressures);
    auto* pl = new QVBoxLayout(pressures);
    pl->addWidget(pressures_view_);
    pl->addWidget(load_, 0, Qt::AlignLeft);
    pl->addWidget(note(tr("WP: The Working Pressure specified by the Manufacturer"), pressures));
    pl->addWidget(note(tr("Design P: The pressure in meters of water column utilized by the program"), pressures));
    pl->addWidget(note(tr("HWC: The friction coefficient of Hazen Williams"), pressures));

    // Minimum diameter.
    auto* minimum = new QWidget(stack_);
    pressure_box_ = new QComboBox(minimum);
    diameter_box_ = new QComboBox(minimum);
    auto* ml = new QGridLayout(minimum);
    ml->addWidget(new QLabel(tr("Pressure for first instance design"), minimum), 0, 0);
    ml->addWidget(pressure_box_, 0, 1);
    ml->addWidget(new QLabel(tr("Minimun diameter for designing"), minimum), 1, 0);
    ml->addWidget(diameter_box_, 1, 1);
    ml->addWidget(new QLabel(tr("The pressure for first instance design will be utilized by the program to "), minimum),
                  2, 0, 1, 2);
    ml->addWidget(new QLabel(tr("do the first estimation of the equivalent diameter"), minimum), 3, 0, 1, 2);
    ml->setRowStretch(4, 1);

    // Prices.
    auto* prices = new QWidget(stack_);
    currency_ = new QLineEdit(prices);
    currency_->setMaximumWidth(80);
    // prices_ belongs to the dialog and is rebuilt from window_ by fill_prices; edits reach
    // window_ through the cell_edited handler below.
    prices_view_ = new qt::GridView(&prices_, prices);
    auto* prl = new QGridLayout(prices);
    prl->addWidget(new QLabel(tr("Currency symbol"), prices), 0, 0);
    prl->addWidget(currency_, 0, 1, Qt::AlignLeft);
    prl->addWidget(prices_view_, 1, 0, 1, 2);
    prl->addWidget(new QLabel(tr("The unit prices will be utilized as a parameter to choose the most "), prices), 2, 0,
                   1, 2);
    prl->addWidget(new QLabel(tr("economical design"), prices), 3, 0, 1, 2);

    // The page order must follow the list's order: show_page treats index 2 as the
    // minimum-diameter page.
    for (auto* page : {units, pressures, minimum, prices}) stack_->addWidget(page);
    ok_ = new QPushButton(tr("Ok"), this);
    cancel_ = new QPushButton(tr("Cancel"), this);
    auto* body = new QHBoxLayout;
    body->addWidget(list_);
    body->addWidget(stack_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
    resize(1000, 460);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QListWidget::currentRowChanged, this, &OptionsDialog::show_page);
    // activated fires only for the user's choice, so setting the index in open_window does not
    // call choose_diameter_unit.
    connect(diameter_unit_, &QComboBox::activated, this, [this](int i) {
        choose_diameter_unit(doc_, window_, i);
        units_view_->refresh();
    });
    connect(pressure_unit_, &QComboBox::activated, this, [this](int i) {
        choose_pressure_unit(doc_, window_, i);
        units_view_->refresh();
    });
    connect(pressures_view_, &qt::GridView::key_released, this, [this](int, int, int) { window_.cambio2 = true; });
    connect(load_, &QPushButton::clicked, this, &OptionsDialog::load_from_file);
    // filling_ is true while the boxes are filled in code. clear() would otherwise emit an empty
    // text, overwrite window_.pressure_box with "" and mark cambio3.
    connect(pressure_box_, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (filling_) return;
        window_.pressure_box = t.toStdString();
        window_.cambio3 = true;
    });
    connect(diameter_box_, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (filling_) return;
        window_.diameter_box = t.toStdString();
        window_.cambio3 = true;
    });
    // textEdited fires only for typing, so setText in open_window does not mark cambio4.
    connect(currency_, &QLineEdit::textEdited, this, [this](const QString& t) {
        window_.currency = t.toStdString();
        window_.cambio4 = true;
        fill_prices();
    });
    connect(prices_view_, &qt::GridView::cell_edited, this, [this](int col, int row, const QString& t) {
        // Table rows 1 to 3 map to prices[0] to prices[2]; row 0 is the header and stores nothing,
        // but cambio4 is set for any edit.
        if (col == 1 && row >= 1 && row <= 3) window_.prices[static_cast<size_t>(row - 1)] = t.toStdString();
        window_.cambio4 = true;
    });
    // window_ is filled once here; open_window later refreshes only part of it.
    window_ = open_options(doc_);
}

void OptionsDialog::fill_prices() {
    // The currency is set into the header: with currency "$" the header reads "Unit Price ($)".
    prices_.set_row(0, {tr("Work").toStdString(), tr("Unit Price (%1)").arg(q(window_.currency)).toStdString()});
    prices_.set_row(1, {tr("Break Pressure Box (BPB)").toStdString(), window_.prices[0]});
    prices_.set_row(2, {tr("Air Valve (AV)").toStdString(), window_.prices[1]});
    prices_.set_row(3, {tr("Washout Valve (WV)").toStdString(), window_.prices[2]});
    prices_.set_editor(0, ColumnEditor{EditorKind::ReadOnly, {}});
    prices_.set_col_width(0, 200);
    prices_.set_col_width(1, 140);
    prices_view_->refresh();
}

void OptionsDialog::open_window() {
    // The flags keep their values between uses; the boxes show the files.
    OptionsWindow fresh = open_options(doc_);
    // Taken before the tables are shown, so a cancel can put the data folder back as it was here.
    visit_files_ = FilesSnapshot::of_folder(doc_.carpetadatos, {});
    window_.pressure_box = fresh.pressure_box;
    window_.diameter_box = fresh.diameter_box;
    window_.currency = fresh.currency;
    window_.prices = fresh.prices;
    filling_ = true;
    currency_->setText(q(window_.currency));
    // findData compares with the English word stored in the units table; when nothing matches, the
    // box keeps its previous choice.
    if (const int k = diameter_unit_->findData(q(doc_.ref.unidades(1, 3))); k >= 0) diameter_unit_->setCurrentIndex(k);
    if (const int k = pressure_unit_->findData(q(doc_.ref.unidades(1, 4))); k >= 0) pressure_unit_->setCurrentIndex(k);
    filling_ = false;
    // The header row and column widths are set on every opening, because the units and pressures
    // tables are the document's own.
    doc_.ref.unidades.set_fixed_rows(1);
    for (int c = 0; c < 3; ++c) doc_.ref.unidades.set_col_width(c, c == 0 ? 190 : 170);
    doc_.ref.presiones.set_fixed_rows(1);
    for (int c = 0; c < 4; ++c) doc_.ref.presiones.set_col_width(c, c == 2 ? 150 : 90);
    units_view_->set_grid(&doc_.ref.unidades);
    pressures_view_->set_grid(&doc_.ref.presiones);
    units_view_->refresh();
    pressures_view_->refresh();
    fill_prices();
    // show_page is also called directly, because setCurrentRow does not emit currentRowChanged
    // when row 0 is already current.
    list_->setCurrentRow(0);
    show_page(0);
    exec();
}

void OptionsDialog::show_page(int page) {
    stack_->setCurrentIndex(page);
    // Only the minimum-diameter page is rebuilt when shown; show_minimum_diameter_page fills the
    // item lists it reads.
    if (page != 2) return;
    guarded(messages_, [&] { show_minimum_diameter_page(doc_, window_); });
    filling_ = true;
    pressure_box_->clear();
    for (const auto& item : window_.pressure_items) pressure_box_->addItem(q(item));
    // setCurrentText selects the item with that text when one exists.
    pressure_box_->setCurrentText(q(window_.pressure_box));
    diameter_box_->clear();
    for (const auto& item : window_.diameter_items) diameter_box_->addItem(q(item));
    diameter_box_->setCurrentText(q(window_.diameter_box));
    filling_ = false;
}

void OptionsDialog::load_from_file() {
    // cambio2 is set before loading, so the table counts as changed even when the load fails.
    window_.cambio2 = true;
    working_pressure_.exec();
    // The percent is read from the working-pressure dialog after it closes.
    guarded(messages_, [&] { load_pressures_from_catalogue(doc_, working_pressure_.percent()); });
    // Repeats the header row and widths that open_window sets for the pressures table.
    doc_.ref.presiones.set_fixed_rows(1);
    for (int c = 0; c < 4; ++c) doc_.ref.presiones.set_col_width(c, c == 2 ? 150 : 90);
    pressures_view_->refresh();
}

void OptionsDialog::accept() {
    // The dialog closes even when options_ok reports an error through guarded.
    guarded(messages_, [&] { options_ok(doc_, window_, messages_); });
    QDialog::accept();
}

void OptionsDialog::reject() {
    // The tables shown are the document's: the main window reads them back
    // from the files when it becomes active again.
    window_.cambio1 = window_.cambio2 = window_.cambio3 = window_.cambio4 = false;
    guarded(messages_, [&] { visit_files_.restore(); });
    QDialog::reject();
}

}  // namespace velmora::tosquin::ui
