/*
 * Shows the skilled labor benefits table from moe.csv in a dialog, where the user can edit, add
 * and delete rows and write the table back. The constructor reads the file into its own Grid,
 * configures it and puts a GridView over it. Each later change goes through an engine function on
 * table_ and then refreshes the view. A cell edit or a successful delete sets changed_, and reject
 * consults that flag before the dialog closes. selected_ follows the view's current row and is the
 * row that delete_row removes.
 */
#include "budget/ui/benefits_window.h"

#include "budget/engine/report.h"
#include "qtcommon/grid_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace velmora::budget {

BenefitsWindow::BenefitsWindow(Document& doc, Messages& messages, QWidget* parent)
    : QDialog(parent), doc_(doc), messages_(messages) {
    setWindowTitle(tr("Skilled labor costs"));
    // A read failure is swallowed, so the window opens over whatever table_ holds.
    try {
        read_table_file(table_, doc_.files_dir / "moe.csv");
    } catch (const std::exception&) {
        // The installed benefits table is assumed present.
    }
    // One fixed row stays at the top. Columns 2 to 4 are read only, so typing only reaches columns
    // 0 and 1.
    table_.set_fixed_rows(1);
    for (int c = 2; c <= 4; ++c) table_.set_editor(c, {EditorKind::ReadOnly, {}});
    table_.set_col_width(0, 260);
    for (int c = 1; c <= 4; ++c) table_.set_col_width(c, 110);
    // Runs before the first display so that the read-only columns already show computed values.
    recompute_benefits(table_);

    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(tr(kBenefitsExplanation), this);
    text->setWordWrap(true);
    layout->addWidget(text);
    view_ = new qt::GridView(&table_, this);
    view_->grid_model()->set_locked_text("-----");
    // The totals row's label is kept in English in moe.csv.
    view_->grid_model()->set_shown_text([this](int col, int row, const std::string& text) -> std::optional<std::string> {
        // Only the first cell of the last row is rewritten through shown_label. With 5 rows, only
        // (0, 4) passes, and every other cell shows its stored text.
        if (col != 0 || row != table_.row_count() - 1) return std::nullopt;
        return shown_label(text);
    });
    view_->grid_model()->set_separators(doc_.decimal_separator, ',');
    // Columns 1 to 4 are numeric and are shown right aligned with the "%.2n" format.
    for (int c = 1; c <= 4; ++c) {
        view_->grid_model()->set_display_format(c, "%.2n");
        view_->grid_model()->set_right_aligned(c, true);
    }
    // Headers in the user's language may run longer than the widths kept.
    view_->set_widen_to_fit(qt::GridView::Fit::Headers);
    view_->refresh();
    layout->addWidget(view_);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    for (const char* t : {QT_TR_NOOP("Delete"), QT_TR_NOOP("Add"), QT_TR_NOOP("Save"), QT_TR_NOOP("Cancel")}) {
        auto* b = new QPushButton(tr(t), this);
        // The untranslated name becomes the object name, so button("Save") finds the button
        // whatever the interface language.
        b->setObjectName(t);
        bar->addWidget(b);
        buttons_.push_back(b);
    }
    layout->addLayout(bar);
    connect(button("Delete"), &QPushButton::clicked, this, &BenefitsWindow::delete_row);
    connect(button("Add"), &QPushButton::clicked, this, &BenefitsWindow::add_row);
    connect(button("Save"), &QPushButton::clicked, this, &BenefitsWindow::save);
    connect(button("Cancel"), &QPushButton::clicked, this, &BenefitsWindow::reject);
    connect(view_, &qt::GridView::current_changed, this, [this](int, int row) { selected_ = row; });
    // Only a changed cell counts as a change: keys that move around do not.
    connect(view_, &qt::GridView::cell_edited, this, [this] {
        changed_ = true;
        recompute();
    });
    resize(760, 420);
}

// A button matches on its object name, its shown text or the translation of the given text. The
// result is null when nothing matches.
QPushButton* BenefitsWindow::button(const QString& text) const {
    for (auto* b : buttons_)
        if (b->objectName() == text || b->text() == text || b->text() == tr(text.toUtf8().constData())) return b;
    return nullptr;
}

void BenefitsWindow::recompute() {
    recompute_benefits(table_);
    view_->refresh();
}

void BenefitsWindow::add_row() {
    add_benefit_row(table_);
    view_->refresh();
}

void BenefitsWindow::delete_row() {
    // When the engine reports no row deleted, changed_ and the view are left as they were.
    if (!delete_benefit_row(table_, selected_)) return;
    changed_ = true;
    view_->refresh();
}

// An error is only reported: the window stays open and changed_ keeps its value.
void BenefitsWindow::save() {
    try {
        write_table_file(table_, doc_.files_dir / "moe.csv");
    } catch (const std::exception& e) {
        messages_.error(e.what());
    }
}

void BenefitsWindow::reject() {
    try {
        // close_benefits_window is called only for a changed table, and a false answer clears
        // changed_. QDialog::reject runs after the try, so the dialog closes in every case, even
        // after an error.
        if (changed_ && !close_benefits_window(table_, changed_, doc_.files_dir, messages_)) changed_ = false;
    } catch (const std::exception& e) {
        messages_.error(e.what());
    }
    QDialog::reject();
}

}  // namespace velmora::budget
