/*
 * Edits the bill of quantities of one component at a time. The combo lists the components of
 * obras.csv from row 2 on, and choosing one loads that component's bill file, named in column 9 of
 * its row, into table_ under a GridView. Adding a material appends an empty row and opens a side
 * picker over precios.csv. picker_accept turns that row into a real line, while picker_reject
 * drops it. Combo index i stands for works_ row i + 2, a mapping that bill_file relies on and that
 * open_for_new_component keeps by appending to both. save writes the current component's bill.
 */
#include "budget/ui/bill_editor.h"

#include "common/numtext.h"
#include "common/textcase.h"
#include "qtcommon/grid_view.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace velmora::budget {

namespace {
// Item data roles on list entries: they carry a material's code and unit beside its shown
// description.
enum Role { kCode = Qt::UserRole, kUnit };
}

BillEditor::BillEditor(Document& doc, Messages& messages, QWidget* parent)
    : QDialog(parent), doc_(doc), messages_(messages) {
    setWindowTitle(tr("Bill of quantities per component"));
    // An exception skips any read still to come, and it is swallowed. If obras.csv fails, the
    // combo stays empty and no bill is loaded.
    try {
        read_table_file(works_, doc_.files_dir / "obras.csv");
        read_table_file(prices_, doc_.files_dir / "precios.csv");
    } catch (const std::exception&) {
        // The installed catalogues are assumed present.
    }
    table_ = empty_bill();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("choose one component"), this));
    components_ = new QComboBox(this);
    // Rows 0 and 1 of obras.csv are skipped, and column 1 gives the name. With 5 rows there are 3
    // items, and index 0 is row 2.
    for (int r = 2; r < works_.row_count(); ++r) components_->addItem(QString::fromStdString(works_(1, r)));
    layout->addWidget(components_);
    auto* middle = new QHBoxLayout;
    view_ = new qt::GridView(&table_, this);
    view_->grid_model()->set_separators(doc_.decimal_separator, ',');
    middle->addWidget(view_, 3);

    picker_ = new QFrame(this);
    picker_->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QVBoxLayout(picker_);
    pl->addWidget(new QLabel(tr("Quantity"), picker_));
    quantity_ = new QLineEdit(picker_);
    pl->addWidget(quantity_);
    pl->addWidget(new QLabel(tr("Type a material"), picker_));
    filter_ = new QLineEdit(picker_);
    pl->addWidget(filter_);
    materials_ = new QListWidget(picker_);
    pl->addWidget(materials_);
    auto* pb = new QHBoxLayout;
    picker_ok_ = new QPushButton(tr("OK"), picker_);
    picker_cancel_ = new QPushButton(tr("Cancel"), picker_);
    pb->addWidget(picker_ok_);
    pb->addWidget(picker_cancel_);
    pl->addLayout(pb);
    // The picker stays hidden until add_material shows it.
    picker_->hide();
    middle->addWidget(picker_, 2);
    layout->addLayout(middle);

    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    for (const char* text :
         {QT_TR_NOOP("Delete material"), QT_TR_NOOP("Add material"), QT_TR_NOOP("Save"), QT_TR_NOOP("Cancel")}) {
        auto* b = new QPushButton(tr(text), this);
        b->setObjectName(text);
        bar->addWidget(b);
        buttons_.push_back(b);
    }
    layout->addLayout(bar);

    connect(components_, &QComboBox::activated, this, &BillEditor::choose_component);
    connect(button("Delete material"), &QPushButton::clicked, this, &BillEditor::delete_material);
    connect(button("Add material"), &QPushButton::clicked, this, &BillEditor::add_material);
    connect(button("Save"), &QPushButton::clicked, this, &BillEditor::save);
    connect(button("Cancel"), &QPushButton::clicked, this, &QDialog::reject);
    connect(filter_, &QLineEdit::textEdited, this, &BillEditor::fill_materials);
    connect(picker_ok_, &QPushButton::clicked, this, &BillEditor::picker_accept);
    connect(materials_, &QListWidget::itemDoubleClicked, this, &BillEditor::picker_accept);
    connect(picker_cancel_, &QPushButton::clicked, this, &BillEditor::picker_reject);
    connect(view_, &qt::GridView::current_changed, this, [this](int, int row) { selected_ = row; });
    resize(1000, 560);

    if (components_->count() > 0) {
        components_->setCurrentIndex(0);
        try {
            read_component_bill(table_, bill_file(0));
        } catch (const std::exception&) {
            // A missing bill is reported by the main window's check.
        }
    }
    view_->refresh();
}

QPushButton* BillEditor::button(const QString& text) const {
    for (auto* b : buttons_)
        if (b->objectName() == text || b->text() == text || b->text() == tr(text.toUtf8().constData())) return b;
    return nullptr;
}

// Applies the combo-to-row offset: index 0 reads the file name in works_(9, 2).
std::filesystem::path BillEditor::bill_file(int index) const { return doc_.files_dir / works_(9, index + 2); }

// Closes any open picker and clears the selection, since the row numbers belonged to the previous
// bill.
void BillEditor::choose_component(int index) {
    picker_->hide();
    try {
        read_component_bill(table_, bill_file(index));
    } catch (const std::exception& e) {
        messages_.error(e.what());
    }
    selected_ = -1;
    view_->refresh();
}

// The new component becomes the last row of works_ and the last combo item, which keeps index =
// row - 2. With 5 rows, the new row is 5 and its index is 3, so bill_file(3) reads works_(9, 5),
// the file just begun. The dialog is shown modally even after an error.
void BillEditor::open_for_new_component(const ComponentFields& fields) {
    try {
        add_component(works_, fields);
        int row = works_.row_count() - 1;
        begin_new_component_bill(table_, doc_.files_dir / works_(9, row));
        components_->addItem(QString::fromStdString(works_(1, row)));
        components_->setCurrentIndex(components_->count() - 1);
        read_table_file(table_, bill_file(components_->count() - 1));
    } catch (const std::exception& e) {
        messages_.error(e.what());
    }
    view_->refresh();
    exec();
}

// The list is rebuilt on each edit of the filter. It holds price rows from kFirstPriceRow on whose
// description in column 2 passes contains_lower, and each entry also keeps the code from column 0
// and the unit from column 3.
void BillEditor::fill_materials(const QString& filter) {
    materials_->clear();
    const std::string f = filter.toStdString();
    for (int r = kFirstPriceRow; r < prices_.row_count(); ++r) {
        if (!textcase::contains_lower(prices_(2, r), f)) continue;
        QString description = QString::fromStdString(prices_(2, r));
        auto* item = new QListWidgetItem(description, materials_);
        item->setData(kCode, QString::fromStdString(prices_(0, r)));
        item->setData(kUnit, QString::fromStdString(prices_(3, r)));
    }
}

void BillEditor::add_material() {
    // The appended empty row stands for the line being picked, and the picker fields are reset to
    // an empty filter.
    table_.set_row_count(table_.row_count() + 1);
    view_->refresh();
    quantity_->clear();
    filter_->clear();
    fill_materials({});
    picker_->show();
    quantity_->setFocus();
}

void BillEditor::picker_accept() {
    // With the picker hidden there is no pending row to replace.
    if (picker_->isHidden()) return;
    int appended = table_.row_count() - 1;
    QListWidgetItem* item = materials_->currentItem();
    // The pending row is dropped first, so add_bill_line works on the bill as it stood. For
    // example, 4 rows trim to 3, and appended is 3.
    table_.set_row_count(appended);
    bool added = false;
    if (item) {
        added = add_bill_line(table_, quantity_->text().toStdString(), item->data(kCode).toString().toStdString(),
                              item->text().toStdString(), item->data(kUnit).toString().toStdString(), messages_,
                              doc_.decimal_separator);
    } else {
        // With no material chosen, a positive quantity ends the pick without adding a line. Any
        // other quantity draws a warning.
        double q = numtext::read_lenient(numtext::from_user_decimal(quantity_->text().toStdString(), doc_.decimal_separator));
        if (q > 0) added = true;  // nothing chosen: the empty line is dropped
        else
            messages_.warning("Warning", tr("A quantity must be entered").toStdString());
    }
    if (!added) {
        // Puts the empty row back at its old size, appended + 1.
        table_.set_row_count(appended + 1);  // the picker stays open on its empty line
        return;
    }
    table_.set_fixed_rows(1);
    picker_->hide();
    view_->refresh();
}

void BillEditor::picker_reject() {
    if (picker_->isHidden()) return;
    table_.set_row_count(table_.row_count() - 1);
    picker_->hide();
    view_->refresh();
}

void BillEditor::delete_material() {
    // The selection is reset because the same index would name a different line after the
    // deletion.
    if (!delete_bill_line(table_, selected_)) return;
    selected_ = -1;
    view_->refresh();
}

void BillEditor::save() {
    int index = components_->currentIndex();
    // An index of -1 means the combo is empty, so there is no bill to save.
    if (index < 0) return;
    try {
        save_component_bill(doc_, table_, bill_file(index));
    } catch (const std::exception& e) {
        messages_.error(e.what());
    }
}

}  // namespace velmora::budget
