/*
 * Two dialogs for the works list. ComponentsEditor shows the table read from obras.csv in the
 * catalogue folder and deletes, adds or edits its rows, while ComponentDescriptionDialog edits one
 * component's fields. Add and Edit hand a ComponentFields to the description dialog, which runs
 * its own event loop. Its ComponentDescription model decides from Ok or Cancel whether the dialog
 * stays open, closes, or goes on to the bill editor. Each visit of the list takes a snapshot of
 * the folder's files in exec, and any result other than Accepted restores that snapshot and
 * reloads the table.
 */
#include "budget/ui/components_editor.h"

#include "budget/ui/bill_editor.h"
#include "budget/ui/table_widths.h"
#include "qtcommon/grid_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace velmora::budget {

// Clears earlier merges first, so calling this again after done() reloads the table does not pile
// new merges on old ones. Rows 0 and 1 become the fixed header rows, and edit_component and
// delete_component refuse to select them.
void merge_works_headers(Grid& g) {
    g.clear_merges();
    g.set_fixed_rows(2);
    g.merge(0, 0, 1, 2);
    g.merge(1, 0, 1, 2);
    g.merge(2, 0, 2, 1);
    g.merge(4, 0, 2, 1);
    g.merge(6, 0, 2, 1);
    g.merge(9, 0, 1, 2);
    g.merge(10, 0, 1, 2);
}

// ---- Component's description -----------------------------------------------

ComponentDescriptionDialog::ComponentDescriptionDialog(Messages& messages, QWidget* parent)
    : QDialog(parent), messages_(messages) {
    setWindowTitle(tr("Component's description"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    // Each field is kept by its English label and shows it translated.
    auto add = [&](const char* label, const QString& after = {}) {
        // Each call fills one grid row, with the label in column 0, the edit in column 1 and an
        // optional suffix label in column 2, so the ten calls below fill rows 0 to 9.
        auto* edit = new QLineEdit(this);
        grid->addWidget(new QLabel(tr(label), this), row, 0);
        grid->addWidget(edit, row, 1);
        if (!after.isEmpty()) grid->addWidget(new QLabel(after, this), row, 2);
        ++row;
        // The untranslated label is the key that field(), read_fields and open_component look an
        // edit up by, so a label must read the same in all three places.
        fields_.push_back({label, edit});
        // Only typing (textEdited, not setText) tells the model a field was edited, so filling the
        // fields in open_component does not count as an edit.
        connect(edit, &QLineEdit::textEdited, this, [this] { model_.edited(); });
    };
    add(QT_TR_NOOP("Description of the system's component:"));
    add(QT_TR_NOOP("Unit:"));
    add(QT_TR_NOOP("File:"), ".csv");
    add(QT_TR_NOOP("# of pipes in inlet:"));
    add(QT_TR_NOOP("# of valves in inlet"));
    add(QT_TR_NOOP("# of elbows in inlet:"));
    add(QT_TR_NOOP("# of elbows in outlet:"));
    add(QT_TR_NOOP("# of pipes in outlet:"));
    add(QT_TR_NOOP("# of valves in outlet:"));
    add(QT_TR_NOOP("# of Tee:"));
    grid->setColumnMinimumWidth(1, 260);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(tr("Ok"), this);
    cancel_ = new QPushButton(tr("Cancel"), this);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    // Ok copies every field into the model first, so model_.ok judges what is on screen. act then
    // keeps or closes the window.
    connect(ok_, &QPushButton::clicked, this, [this] {
        read_fields();
        act(model_.ok(messages_));
    });
    // Cancel goes through the overridden reject, which is the same path as Escape and the title
    // bar's close button.
    connect(cancel_, &QPushButton::clicked, this, &ComponentDescriptionDialog::reject);
}

// Linear search over the stored English labels. Returns nullptr when no label matches exactly.
QLineEdit* ComponentDescriptionDialog::field(const QString& label) const {
    for (const auto& [l, e] : fields_)
        if (l == label) return e;
    return nullptr;
}

void ComponentDescriptionDialog::read_fields() {
    // Each edit's text is read by its English key into the model's fields as std::string. The file
    // is taken as typed, without its extension.
    auto t = [&](const char* label) { return field(label)->text().toStdString(); };
    ComponentFields& f = model_.fields;
    f.description = t("Description of the system's component:");
    f.unit = t("Unit:");
    f.file = t("File:");
    f.inlet_pipes = t("# of pipes in inlet:");
    f.valves_inlet = t("# of valves in inlet");
    f.elbows_inlet = t("# of elbows in inlet:");
    f.elbows_outlet = t("# of elbows in outlet:");
    f.outlet_pipes = t("# of pipes in outlet:");
    f.valves_outlet = t("# of valves in outlet:");
    f.tees = t("# of Tee:");
}

// Loads the model first and fills every edit. It then replaces model_.fields with f, with the
// extension stripped, so the model and the screen agree. exec blocks until act accepts or rejects.
void ComponentDescriptionDialog::open_component(const ComponentFields& f, bool new_component) {
    model_.load(f, new_component);
    auto set = [&](const char* label, const std::string& text) { field(label)->setText(QString::fromStdString(text)); };
    set("Description of the system's component:", f.description);
    set("Unit:", f.unit);
    // The file is entered without its extension, shown after the field.
    std::string file = f.file;
    // Example: "pump.csv" becomes "pump". A name of exactly ".csv" (size 4), or one with another
    // ending, is left as it is.
    if (file.size() > 4 && file.substr(file.size() - 4) == ".csv") file.resize(file.size() - 4);
    set("File:", file);
    set("# of pipes in inlet:", f.inlet_pipes);
    set("# of valves in inlet", f.valves_inlet);
    set("# of elbows in inlet:", f.elbows_inlet);
    set("# of elbows in outlet:", f.elbows_outlet);
    set("# of pipes in outlet:", f.outlet_pipes);
    set("# of valves in outlet:", f.valves_outlet);
    set("# of Tee:", f.tees);
    model_.fields = f;
    model_.fields.file = file;
    exec();
}

void ComponentDescriptionDialog::act(ComponentDescription::Outcome outcome) {
    using O = ComponentDescription::Outcome;
    // StayOpen leaves the window and its exec running.
    if (outcome == O::StayOpen) return;
    // EnterBill opens the bill editor for the new component before this dialog closes, and only
    // when a bill editor was set.
    if (outcome == O::EnterBill && bill_editor_) bill_editor_->open_for_new_component(model_.fields);
    // QDialog's own accept and reject are called rather than this class's reject override, which
    // would read the fields and ask the model to cancel again. An unchanged component closes as
    // rejected, and add_component checks model().changed afterwards.
    if (outcome == O::EnterBill || model_.changed) QDialog::accept();
    else QDialog::reject();
}

// Escape and the close button also reach here. The model's cancel decides the outcome from the
// fields as they are on screen.
void ComponentDescriptionDialog::reject() {
    read_fields();
    act(model_.cancel(messages_));
}

// A drawing fills the window behind the fields.
void ComponentDescriptionDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(222, 236, 250));
    g.setColorAt(1, QColor(190, 214, 236));
    p.fillRect(rect(), g);
    p.setPen(QPen(QColor(160, 190, 220), 2));
    int base = height() - 20;
    for (int x = 0; x < width(); x += 40) p.drawArc(x, base - 10, 40, 20, 0, 180 * 16);
}

// ---- List of Components ----------------------------------------------------

ComponentsEditor::ComponentsEditor(Document& doc, Messages& messages, QWidget* parent)
    : QDialog(parent), doc_(doc), messages_(messages) {
    setWindowTitle(tr("List of Components"));
    setWindowState(windowState() | Qt::WindowMaximized);
    // A read failure is ignored here, and the header merges are still applied. done() reads the
    // file again and reports its errors.
    try {
        read_table_file(table_, doc_.files_dir / "obras.csv");
    } catch (const std::exception&) {
        // The installed works list is assumed present.
    }
    merge_works_headers(table_);
    auto* layout = new QVBoxLayout(this);
    view_ = new qt::GridView(&table_, this);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells are read-only, so rows change only through the Delete, Add and Edit buttons.
    view_->grid_model()->set_read_only(true);
    show_table();
    layout->addWidget(view_);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    // Each button keeps its English text as object name, which button() looks it up by. Cancel
    // comes last, which the reject connection below relies on.
    for (const char* text : {QT_TR_NOOP("Delete"), QT_TR_NOOP("Add"), QT_TR_NOOP("Edit"), QT_TR_NOOP("OK"), QT_TR_NOOP("Cancel")}) {
        auto* b = new QPushButton(tr(text), this);
        b->setObjectName(text);
        bar->addWidget(b);
        buttons_.push_back(b);
    }
    bar->addStretch(1);
    layout->addLayout(bar);
    connect(button("Delete"), &QPushButton::clicked, this, &ComponentsEditor::delete_component);
    connect(button("Add"), &QPushButton::clicked, this, &ComponentsEditor::add_component);
    connect(button("Edit"), &QPushButton::clicked, this, &ComponentsEditor::edit_component);
    connect(button("OK"), &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons_.back(), &QPushButton::clicked, this, &QDialog::reject);
    // Only the row of the current cell is kept. selected_ starts at -1, which Edit and Delete
    // refuse.
    connect(view_, &qt::GridView::current_changed, this, [this](int, int row) { selected_ = row; });
    resize(1000, 600);
}

int ComponentsEditor::exec() {
    // The snapshot is taken on every exec, so Cancel restores the files as they were when this
    // visit began, not when the window was built.
    visit_files_ = FilesSnapshot::of_folder(doc_.files_dir, {});
    return QDialog::exec();
}

void ComponentsEditor::done(int result) {
    if (result != QDialog::Accepted) {
        try {
            // Files are put back before the table is read again, so the table matches the restored
            // obras.csv. changed_ and selected_ are reset even if restoring throws.
            visit_files_.restore();
            read_table_file(table_, doc_.files_dir / "obras.csv");
            merge_works_headers(table_);
        } catch (const std::exception& e) {
            messages_.error(e.what());
        }
        changed_ = false;
        selected_ = -1;
        show_table();
    }
    QDialog::done(result);
}

// The table is shown with its columns widened to their contents.
void ComponentsEditor::show_table() {
    view_->refresh();
    widen_to_contents(view_);
}

// Matches the English object name, the shown text, or the translation of the given text, so
// callers may pass either language. Returns nullptr when no button matches.
QPushButton* ComponentsEditor::button(const QString& text) const {
    for (auto* b : buttons_)
        if (b->objectName() == text || b->text() == text || b->text() == tr(text.toUtf8().constData())) return b;
    return nullptr;
}

void ComponentsEditor::add_component() {
    if (!description_) return;
    changed_ = true;
    // A blank row is appended so the list shows a new line while the description dialog is open,
    // and it is removed afterwards. Example: with 5 rows, row 5 is added and shown, then deleted,
    // leaving 5 rows before budget::add_component inserts the real row at the index it returns.
    int appended = table_.row_count();
    table_.set_row_count(appended + 1);
    show_table();
    description_->open_component({}, true);
    table_.delete_row(appended);
    // model().changed, as left by the dialog's Ok or Cancel, decides whether anything is added.
    if (description_->model().changed) {
        int row = budget::add_component(table_, description_->model().fields);
        show_table();
        // The new row becomes current and selected, so Edit and Delete act on it at once.
        view_->set_current(0, row);
        selected_ = row;
    } else {
        show_table();
    }
}

void ComponentsEditor::edit_component() {
    // Nothing happens without a description dialog, or when a header row or an out-of-range row is
    // selected.
    if (!description_ || selected_ < table_.fixed_rows() || selected_ >= table_.row_count()) return;
    const Grid& t = table_;
    int r = selected_;
    // Columns 1 to 10 of the row fill ComponentFields in member order. Column 0 is not read.
    ComponentFields f{t(1, r), t(2, r), t(3, r), t(4, r), t(5, r), t(6, r), t(7, r), t(8, r), t(9, r), t(10, r)};
    description_->open_component(f, false);
}

void ComponentsEditor::delete_component() {
    // Rows 0 and 1 are the fixed headers set by merge_works_headers.
    if (selected_ < 2 || selected_ >= table_.row_count()) return;
    try {
        // The table is only marked changed and redrawn when budget::delete_component reports a
        // deletion. Any std::exception it throws becomes an error message.
        if (budget::delete_component(table_, selected_, doc_.projects_dir, messages_)) {
            changed_ = true;
            show_table();
        }
    } catch (const std::exception& e) {
        messages_.error(e.what());
    }
}

}  // namespace velmora::budget
