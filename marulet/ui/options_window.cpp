/*
 * Runs the Options dialog: a list on the left switches a stacked widget across four pages, each
 * bound to a part of the engine's OptionsDialog model. Grid views edit the model's parameter and
 * material grids in place. Key releases, text edits and unit choices pass the new values to the
 * model as they happen. fill() loads the model, snapshots the database folder and shows the
 * values. done() lets the model close and save on OK, and restores the snapshot on any other
 * result. The filling_ flag keeps show_fields from echoing its own updates back into the model.
 */
#include "marulet/ui/options_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::marulet::ui {

namespace {
// The content gets stretch 1 so it takes all spare height; the note label is added only when a
// note is given, otherwise the page holds the content alone.
QWidget* page_with(QWidget* parent, QWidget* content, const QString& note = {}) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(content, 1);
    if (!note.isEmpty()) layout->addWidget(new QLabel(note, page));
    return page;
}

// The words of the units file as shipped and as "Reset" writes it: kept in
// English in the file, shown translated in the (read-only) units table.
[[maybe_unused]] const char* const kUnitWords[] = {
    QT_TRANSLATE_NOOP("velmora::marulet::ui::OptionsWindow", "Length (L)"),
    QT_TRANSLATE_NOOP("velmora::marulet::ui::OptionsWindow", "Length (LEN)"),
    QT_TRANSLATE_NOOP("velmora::marulet::ui::OptionsWindow", "Internal Diameter (ID)"),
    QT_TRANSLATE_NOOP("velmora::marulet::ui::OptionsWindow", "Nominal Diameter (ND)"),
    QT_TRANSLATE_NOOP("velmora::marulet::ui::OptionsWindow", "Velocity"),
    QT_TRANSLATE_NOOP("velmora::marulet::ui::OptionsWindow", "Flow"),
    QT_TRANSLATE_NOOP("velmora::marulet::ui::OptionsWindow", "meter"),
    QT_TRANSLATE_NOOP("velmora::marulet::ui::OptionsWindow", "milimeter"),
    QT_TRANSLATE_NOOP("velmora::marulet::ui::OptionsWindow", "meters per second"),
    QT_TRANSLATE_NOOP("velmora::marulet::ui::OptionsWindow", "liters per second")};
}  // namespace

OptionsWindow::OptionsWindow(Document* doc, Messages* messages, const std::filesystem::path& database_dir,
                             QWidget* parent)
    : QDialog(parent), doc_(doc), messages_(messages), model_(database_dir), database_dir_(database_dir) {
    setWindowTitle(tr("Options"));
    setModal(true);
    pages_ = new QListWidget(this);
    pages_->addItems({tr("Design Parameters"), tr("People per house/Velocities"),
                      tr("Manning coefficients/Infiltration"), tr("Units")});
    // Wide enough for the longest page name in Spanish too.
    pages_->setFixedWidth(250);
    stack_ = new QStackedWidget(this);

    parameters_ = new qt::GridView(&model_.parameters, this);
    // The names run longer in other languages than in English.
    parameters_->set_widen_to_fit(qt::GridView::Fit::Everything);
    // The grid view writes into model_.parameters directly, so the cell is read back from that
    // grid and handed on. Only column 2 from row 1 down reaches edit_parameter; other cells are
    // ignored.
    connect(parameters_, &qt::GridView::key_released, this, [this](int, int c, int r) {
        if (c == 2 && r >= 1) model_.edit_parameter(r, model_.parameters(2, r));
    });
    stack_->addWidget(page_with(this, parameters_));

    auto* velocities = new QWidget(this);
    auto* form = new QFormLayout(velocities);
    const char* labels[3] = {QT_TR_NOOP("# of people per house:"), QT_TR_NOOP("Min Velocity"),
                             QT_TR_NOOP("Max Velocity")};
    const char* units[3] = {QT_TR_NOOP("Inhabitants"), "M/S", "M/S"};
    for (int i = 0; i < 3; ++i) {
        fields_[i] = new QLineEdit(velocities);
        fields_[i]->setFixedWidth(80);
        auto* row = new QHBoxLayout;
        row->addWidget(fields_[i]);
        row->addWidget(new QLabel(tr(units[i]), velocities));
        row->addStretch(1);
        form->addRow(tr(labels[i]), row);
        // i is captured by value, so each field reports its own index: 0 people per house, 1 min
        // velocity, 2 max velocity, the same order show_fields uses.
        connect(fields_[i], &QLineEdit::textEdited, this,
                [this, i](const QString& t) { model_.edit_field(i, t.toStdString()); });
    }
    stack_->addWidget(velocities);

    materials_ = new qt::GridView(&model_.materials, this);
    materials_->set_widen_to_fit(qt::GridView::Fit::Headers);
    connect(materials_, &qt::GridView::key_released, this, [this](int, int c, int r) {
        // Every column is passed on, but only rows from 1 down; the value is read back from the
        // model's grid as for parameters.
        if (c >= 0 && r >= 1) model_.edit_material(c, r, model_.materials(c, r));
    });
    // New materials are entered in rows added below the table.
    auto* materials_page = new QWidget(this);
    auto* materials_layout = new QVBoxLayout(materials_page);
    materials_layout->addWidget(materials_, 1);
    add_material_ = new QPushButton(tr("Add Row"), materials_page);
    // The view is refreshed before selecting so the new row exists in it. Selection then goes to
    // column 0 of the last row: a table of 5 rows gains a sixth and row 5 becomes current.
    connect(add_material_, &QPushButton::clicked, this, [this] {
        model_.add_material_row();
        materials_->refresh();
        materials_->set_current(0, model_.materials.row_count() - 1);
    });
    auto* add_row = new QHBoxLayout;
    add_row->addWidget(add_material_);
    add_row->addStretch(1);
    materials_layout->addLayout(add_row);
    stack_->addWidget(materials_page);

    auto* units_page = new QWidget(this);
    auto* units_layout = new QVBoxLayout(units_page);
    units_ = new qt::GridView(&units_shown_, units_page);
    units_->set_widen_to_fit(qt::GridView::Fit::Everything);
    units_->grid_model()->set_read_only(true);
    unit_combo_ = new QComboBox(units_page);
    // Shown in the user's language; the unit files keep the English word.
    unit_combo_->addItem(tr("inch"), "inch");
    unit_combo_->addItem(tr("millimeter"), "millimeter");
    // Item data holds the English word the unit files keep, not the translated text. The filling_
    // check stops show_fields' setCurrentIndex from calling choose_unit on the document. An index
    // of -1 comes from a combo with no current item.
    connect(unit_combo_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (filling_ || index < 0) return;
        model_.choose_unit(unit_combo_->itemData(index).toString().toStdString(), *doc_);
        show_units();
    });
    auto* combo_row = new QHBoxLayout;
    combo_row->addWidget(new QLabel(tr("Nominal Diameter (ND):"), units_page));
    combo_row->addWidget(unit_combo_);
    combo_row->addStretch(1);
    units_layout->addWidget(units_, 1);
    units_layout->addLayout(combo_row);
    units_layout->addWidget(
        new QLabel(tr("The change of the units will affect the entire calculation process"), units_page));
    stack_->addWidget(units_page);

    // This works because list items and stack pages were added in the same order, so row n of the
    // list is page n of the stack.
    connect(pages_, &QListWidget::currentRowChanged, stack_, &QStackedWidget::setCurrentIndex);

    auto* ok = new QPushButton(tr("OK"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    auto* reset = new QPushButton(tr("Reset"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(reset, &QPushButton::clicked, this, &OptionsWindow::reset_options);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(reset);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* body = new QHBoxLayout;
    body->addWidget(pages_);
    body->addWidget(stack_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(760, 420);
}

void OptionsWindow::show_fields() {
    filling_ = true;
    fields_[0]->setText(QString::fromStdString(model_.people_per_house));
    fields_[1]->setText(QString::fromStdString(model_.min_velocity));
    fields_[2]->setText(QString::fromStdString(model_.max_velocity));
    // When the model's unit is not among the combo's data, k is -1 and the combo keeps its current
    // choice.
    if (const int k = unit_combo_->findData(QString::fromStdString(model_.unit_combo())); k >= 0)
        unit_combo_->setCurrentIndex(k);
    parameters_->refresh();
    materials_->refresh();
    show_units();
    // Only widens. A column already wider from widen-to-fit keeps its width; a 120-pixel first
    // column becomes 170.
    units_->setColumnWidth(0, std::max(units_->columnWidth(0), 170));
    units_->setColumnWidth(1, std::max(units_->columnWidth(1), 130));
    filling_ = false;
}

void OptionsWindow::show_units() {
    // The model's grid is copied on each call, so translated words never reach model_.units or the
    // files. Row 0 and columns from 2 on are shown as stored; empty cells are skipped.
    units_shown_ = model_.units;
    for (int r = 1; r < units_shown_.row_count(); ++r)
        for (int c = 0; c < 2 && c < units_shown_.col_count(); ++c)
            if (!units_shown_(c, r).empty()) units_shown_.set_cell(c, r, tr(units_shown_(c, r).c_str()).toStdString());
    units_->refresh();
}

void OptionsWindow::fill() {
    model_.show();
    // After the missing files were made with their defaults.
    visit_files_ = FilesSnapshot::of_folder(database_dir_, {});
    show_fields();
    // The page comes from the model, so the window opens on model_.page rather than always on the
    // first page.
    pages_->setCurrentRow(model_.page);
    changed_on_close_ = false;
}

void OptionsWindow::reset_options() {
    // Reset writes through the model; the snapshot taken in fill is untouched, so a later Cancel
    // still puts back the files as they were when the visit began.
    model_.reset(*messages_);
    show_fields();
}

// OK, Cancel, Escape and the title bar's close all come through here. If close or restore throws,
// the error is shown, changed_on_close_ keeps its earlier value, and the dialog still closes.
void OptionsWindow::done(int result) {
    try {
        if (result == QDialog::Accepted) {
            changed_on_close_ = model_.close(*messages_);
        } else {
            changed_on_close_ = false;
            visit_files_.restore();
        }
    } catch (const std::exception& e) {
        messages_->error(e.what());
    }
    QDialog::done(result);
}

}  // namespace velmora::marulet::ui
