/*
 * Builds a modal dialog of four pages in a stack, switched by a side list whose row numbers are
 * the page numbers. Every edit, click or key is forwarded to the OptionsEditor member, and the
 * widgets are then repainted from the editor's state by show_all, show_values or
 * show_consumptions, never read back. fill() loads the editor from the document's files and
 * snapshots the data folder. done() then either lets the editor save on OK or restores that
 * snapshot on every other result. Edit boxes are registered by object name so box() can find them
 * later.
 */
#include "kelvaro/ui/options_window.h"

#include "common/errors.h"
#include "kelvaro/ui/diameters_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velmora::kelvaro::ui {

namespace {
// The editor works on std::string, so every value crossing to or from a widget goes through these
// two converters.
QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.toStdString(); }

// Wrapped so that long notes, in any language, break onto extra lines instead of widening the
// page.
QLabel* note(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}
}  // namespace

// Built once on first call and shared. The order must match the order the constructor adds pages
// to the stack, because a list row is used directly as a stack index.
const QStringList& OptionsWindow::page_names() {
    static const QStringList names{tr("Min/max diameter"), tr("Pressures/Unit Flow"), tr("Designing Parameters"),
                                   tr("Units")};
    return names;
}

OptionsWindow::OptionsWindow(Document* doc, Messages* messages, DiametersWindow* diameters, QWidget* parent)
    : QDialog(parent), doc_(doc), messages_(messages), diameters_(diameters) {
    setWindowTitle(tr("Options"));
    setModal(true);
    pages_ = new QListWidget(this);
    pages_->setFixedWidth(200);
    stack_ = new QStackedWidget(this);
    stack_->addWidget(diameters_page());
    stack_->addWidget(pressures_page());
    stack_->addWidget(parameters_page());
    stack_->addWidget(units_page());
    // The row is -1 while the list is cleared or empty; the guard keeps the stack on its current
    // page then.
    connect(pages_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) stack_->setCurrentIndex(row);
    });

    auto* reset_button = new QPushButton(tr("Reset"), this);
    auto* ok = new QPushButton(tr("OK"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    // Makes Enter in any edit box press OK.
    ok->setDefault(true);
    connect(reset_button, &QPushButton::clicked, this, &OptionsWindow::reset);
    // Accept and reject both end in done(), which decides between saving and restoring the files.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(reset_button);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* body = new QHBoxLayout;
    body->addWidget(pages_);
    body->addWidget(stack_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    // The first call fills the still-empty page list with page_names(), then selects page 0.
    show_page(0);
    resize(720, 470);
}

// Each box is kept in boxes_ under its object name. box() searches that list in order and gives
// nullptr for an unknown name. Callers here use its result without a check, so every name they
// pass must be one made through this function.
QLineEdit* OptionsWindow::make_box(const QString& name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setFixedWidth(90);
    boxes_ << e;
    return e;
}

QLineEdit* OptionsWindow::box(const QString& name) const {
    for (QLineEdit* e : boxes_)
        if (e->objectName() == name) return e;
    return nullptr;
}

QWidget* OptionsWindow::diameters_page() {
    auto* page = new QGroupBox(tr("Diameters for designing"), this);
    min_ = new QComboBox(page);
    max_ = new QComboBox(page);
    min_->setMinimumWidth(120);
    max_->setMinimumWidth(120);
    QLineEdit* hwc = make_box("HWC");
    auto* list = new QPushButton(tr("Diameters list"), page);
    // activated fires only on a user's choice, not on setCurrentIndex, so show_all refilling the
    // combos does not echo back into the editor.
    connect(min_, &QComboBox::activated, this, [this](int i) { editor_.choose_min(i); });
    connect(max_, &QComboBox::activated, this, [this](int i) { editor_.choose_max(i); });
    // textEdited, unlike textChanged, is not emitted by setText, so only typing reaches the
    // editor.
    connect(hwc, &QLineEdit::textEdited, this, [this](const QString& t) { editor_.set_hwc(ss(t)); });
    connect(list, &QPushButton::clicked, this, [this] {
        // The diameters list is edited modally. fill() afterwards reloads the choices, drops
        // unsaved edits here and retakes the folder snapshot, so a later Cancel restores the files
        // as they were at this point.
        diameters_->exec();
        fill();  // this window becomes active again
    });
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(tr("Min"), min_);
    form->addRow(tr("Max"), max_);
    form->addRow(tr("HWC"), hwc);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(list, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

QWidget* OptionsWindow::pressures_page() {
    auto* page = new QGroupBox(tr("Pressures/Unit Flow"), this);
    auto* grid = new QGridLayout;
    struct Row { const char* caption; const char* name; const char* unit; };
    // The name column becomes each box's object name. The order matches the order show_all copies
    // minpre_lines into the boxes.
    const Row rows[] = {{QT_TR_NOOP("Min Residual Pressure"), "MinPRE", "m"},
                        {QT_TR_NOOP("Max Static Pressure"), "MaxPE", "m"},
                        {QT_TR_NOOP("Unit Flow [Q/Household]"), "QUE", "L/S"},
                        {QT_TR_NOOP("Instantaneous Flow ="), "IQE", QT_TR_NOOP("* sqrt(# HH-1)")}};
    int r = 0;
    for (const Row& row : rows) {
        QLineEdit* e = make_box(row.name);
        grid->addWidget(new QLabel(tr(row.caption), page), r, 0);
        grid->addWidget(e, r, 1);
        grid->addWidget(new QLabel(tr(row.unit), page), r, 2);
        ++r;
    }
    // The unit flow is only shown here; show_values writes the editor's computed QUE into it, and
    // no edit handler is attached.
    box("QUE")->setReadOnly(true);
    connect(box("MinPRE"), &QLineEdit::textEdited, this,
            [this](const QString& t) { editor_.set_min_pressure(*doc_, ss(t)); });
    connect(box("MaxPE"), &QLineEdit::textEdited, this, [this](const QString& t) { editor_.set_max_pressure(ss(t)); });
    connect(box("IQE"), &QLineEdit::textEdited, this,
            [this](const QString& t) { editor_.set_instantaneous_factor(ss(t)); });
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addWidget(note(tr("Note: Recommended Values for Instantaneous Factors are"), page));
    layout->addWidget(note(tr("0.15 for Household connections and 0.20 for public stand taps"), page));
    layout->addWidget(note(tr("Use  \"0\" if you do  not want to consider this parameter"), page));
    layout->addWidget(note(tr("The Unit Flow should be changed from the Design Parameters Option "), page));
    layout->addStretch(1);
    return page;
}

QWidget* OptionsWindow::parameters_page() {
    auto* page = new QGroupBox(tr("Designing Parameters"), this);
    auto* grid = new QGridLayout;
    struct Row { const char* caption; const char* name; const char* unit; };
    // Row order is the index passed to set_parameter and must match the order show_all reads
    // usage_lines.
    const Row rows[] = {{QT_TR_NOOP("Max Hour Factor="), "HmE", ""},
                        {QT_TR_NOOP("Population Growth Rate="), "TasaE", "%"},
                        {QT_TR_NOOP("# of people/HH="), "habE", ""},
                        {QT_TR_NOOP("Designing period="), "PerE", QT_TR_NOOP("Years")}};
    for (int r = 0; r < 4; ++r) {
        QLineEdit* e = make_box(rows[r].name);
        grid->addWidget(new QLabel(tr(rows[r].caption), page), r, 0);
        grid->addWidget(e, r, 1);
        grid->addWidget(new QLabel(tr(rows[r].unit), page), r, 2);
        // r is captured by value, so each box reports its own row, 0 to 3. The table and unit flow
        // are recomputed after every keystroke.
        connect(e, &QLineEdit::textEdited, this, [this, r](const QString& t) {
            editor_.set_parameter(r, ss(t));
            show_values();
        });
    }
    // Typed values go to the editor only when Add is pressed.
    new_consumption_ = new QLineEdit(page);
    new_consumption_->setFixedWidth(90);
    auto* add = new QPushButton(tr("Add"), page);
    connect(add, &QPushButton::clicked, this, &OptionsWindow::add_consumption);
    grid->addWidget(new QLabel(tr("New Consumption/capita/day="), page), 4, 0);
    grid->addWidget(new_consumption_, 4, 1);
    grid->addWidget(add, 4, 2);

    consumptions_ = new QListWidget(page);
    consumptions_->setFixedWidth(130);
    // Lets eventFilter turn the Delete key into removing the selected consumption.
    consumptions_->installEventFilter(this);
    connect(consumptions_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        editor_.click_consumption(consumptions_->row(item));
        show_values();
    });
    auto* list_box = new QVBoxLayout;
    list_box->addWidget(new QLabel(tr("Liters/capita/day"), page));
    list_box->addWidget(consumptions_, 1);

    // The view points at the member copy, which show_values replaces and then re-attaches.
    table_view_ = new qt::GridView(&table_copy_, page);
    table_view_->grid_model()->set_read_only(true);
    table_view_->setMinimumWidth(290);
    // Each column as wide as its longest text, in any language.
    table_view_->set_widen_to_fit(qt::GridView::Fit::Everything);
    auto* lower = new QHBoxLayout;
    lower->addLayout(list_box);
    lower->addWidget(table_view_, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addLayout(lower, 1);
    return page;
}

QWidget* OptionsWindow::units_page() {
    auto* page = new QGroupBox(tr("Units"), this);
    units_view_ = new qt::GridView(&units_copy_, page);
    units_view_->grid_model()->set_read_only(true);
    units_view_->set_widen_to_fit(qt::GridView::Fit::Everything);
    unit_ = new QComboBox(page);
    // Shown in the user's language; the unit files keep the English word.
    unit_->addItem(tr("inch"), "inch");
    unit_->addItem(tr("milimeter"), "milimeter");
    connect(unit_, &QComboBox::activated, this, [this](int) {
        // The stored English word is sent, not the translated text shown.
        editor_.choose_diameter_unit(ss(unit_->currentData().toString()));
        show_values();
    });
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Nominal Diameter (ND)"), page));
    row->addWidget(unit_);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(units_view_, 1);
    layout->addLayout(row);
    layout->addWidget(note(tr("The change of the units will affect the entire calculation process"), page));
    layout->addWidget(
        note(tr("Make sure that the pipes file corresponds to the units especified in this table"), page));
    return page;
}

void OptionsWindow::show_page(int page) {
    // The list is filled only once. Selecting the row may fire currentRowChanged, but the stack is
    // also set directly, because no signal is sent when the row is already current.
    if (pages_->count() == 0) pages_->addItems(page_names());
    pages_->setCurrentRow(page);
    stack_->setCurrentIndex(page);
}

// Read from the stack, which show_page and the list's handler both keep in step.
int OptionsWindow::current_page() const { return stack_->currentIndex(); }

void OptionsWindow::fill() {
    // File and conversion errors are reported and not rethrown; the window still shows whatever
    // the editor holds.
    try {
        editor_.fill(*doc_);
    } catch (const FileError& e) {
        messages_->error(e.what());
    } catch (const ConversionError& e) {
        messages_->error(e.what());
    }
    // After the missing files were made with their defaults.
    visit_files_ = FilesSnapshot::of_folder(doc_->carpetadatos, {});
    show_all();
}

void OptionsWindow::show_all() {
    // Both combos are rebuilt from the same choices, then set to the editor's indices without
    // emitting activated.
    min_->clear();
    max_->clear();
    for (const auto& d : editor_.diameter_choices()) {
        min_->addItem(qs(d));
        max_->addItem(qs(d));
    }
    min_->setCurrentIndex(editor_.min_index());
    max_->setCurrentIndex(editor_.max_index());
    box("HWC")->setText(qs(editor_.hwc()));
    const char* pressure_boxes[] = {"MinPRE", "MaxPE", "QUE", "IQE"};
    // at() throws std::out_of_range if the editor gives fewer than four lines.
    for (int i = 0; i < 4; ++i) box(pressure_boxes[i])->setText(qs(editor_.minpre_lines().at(i)));
    const char* parameter_boxes[] = {"HmE", "TasaE", "habE", "PerE"};
    for (int i = 0; i < 4; ++i) box(parameter_boxes[i])->setText(qs(editor_.usage_lines().at(i)));
    show_consumptions();
    show_values();
}

void OptionsWindow::show_consumptions() {
    // The list is rebuilt and the editor's selection reapplied; a negative index leaves no current
    // row.
    consumptions_->clear();
    for (const auto& c : editor_.consumptions()) consumptions_->addItem(qs(c));
    consumptions_->setCurrentRow(editor_.selected_consumption());
}

// The computed table, the unit flow it gives and the units table.
void OptionsWindow::show_values() {
    // Kept as members because the views hold pointers to these grids, not copies.
    table_copy_ = editor_.parameters_table();
    table_view_->set_grid(&table_copy_);
    table_view_->refresh();
    box("QUE")->setText(qs(editor_.QUE));
    units_copy_ = editor_.units();
    // The units file keeps the English names of the quantities and units; the
    // table shows them in the user's language (names it does not know as
    // they are).
    for (int r = units_copy_.fixed_rows(); r < units_copy_.row_count(); ++r)
        for (int c = 0; c < 2 && c < units_copy_.col_count(); ++c)
            if (!units_copy_(c, r).empty())
                units_copy_.set_cell(c, r, ss(QCoreApplication::translate("Kelvaro", units_copy_(c, r).c_str())));
    units_view_->set_grid(&units_copy_);
    units_view_->refresh();
    // The unit is looked up in the editor's untranslated grid, column 1, row 3, not in
    // units_copy_. The copy was just translated and would no longer match the English item data.
    // With no match, findData gives -1 and the combo shows no choice.
    unit_->setCurrentIndex(unit_->findData(qs(editor_.units()(1, 3))));
}

void OptionsWindow::add_consumption() {
    // The text is passed as typed, and the editor decides what to accept. The box is not cleared
    // afterwards.
    editor_.add_consumption(ss(new_consumption_->text()));
    show_consumptions();
}

bool OptionsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == consumptions_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        editor_.delete_consumption();
        show_consumptions();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void OptionsWindow::reset() {
    try {
        // Only FileError is caught here; the window is repainted from the editor either way.
        editor_.reset(*doc_, *messages_);
    } catch (const FileError& e) {
        messages_->error(e.what());
    }
    show_all();
}

void OptionsWindow::done(int result) {
    try {
        // OK, Cancel, Escape and the title bar's close all arrive here. After a caught error the
        // message is shown and the dialog still closes with the same result.
        if (result == QDialog::Accepted)
            editor_.close(*doc_, *messages_);
        else
            visit_files_.restore();
    } catch (const FileError& e) {
        messages_->error(e.what());
    }
    QDialog::done(result);
}

}  // namespace velmora::kelvaro::ui
