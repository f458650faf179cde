/*
 * Shows the document's pipe catalogue in a modal, read-only grid with one OK button. The grid
 * shows shown_, a copy of the catalogue whose header row is translated, and refill rebuilds that
 * copy; the main window calls it from becoming_active.
 */
#include "marulet/ui/diameters_window.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::marulet::ui {

namespace {
// The header row of the shipped pipes_sewerage.csv, for the translation file.
[[maybe_unused]] const char* const kCatalogueHeaders[] = {
    QT_TRANSLATE_NOOP("Table", "Code"), QT_TRANSLATE_NOOP("Table", "Material"),
    QT_TRANSLATE_NOOP("Table", "Nominal Diameter [in]"), QT_TRANSLATE_NOOP("Table", "Nominal Diameter [mm]"),
    QT_TRANSLATE_NOOP("Table", "Internal Diameter [in]")};
}  // namespace

DiametersWindow::DiametersWindow(Document* doc, QWidget* parent) : QDialog(parent), doc_(doc) {
    setWindowTitle(tr("Diameters"));
    setModal(true);
    // The view is bound to the copy, so translating the header never changes doc_->catalogue.
    view_ = new qt::GridView(&shown_, this);
    view_->grid_model()->set_read_only(true);
    view_->set_widen_to_fit(qt::GridView::Fit::Everything);
    auto* ok = new QPushButton(tr("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);
    resize(640, 440);
    show_catalogue();
}

void DiametersWindow::show_catalogue() {
    shown_ = doc_->catalogue;
    // An empty catalogue skips translation; empty header cells stay empty, and a header with no
    // translation keeps its English text.
    if (shown_.row_count() > 0)
        for (int c = 0; c < shown_.col_count(); ++c)
            if (!shown_(c, 0).empty())
                shown_.set_cell(c, 0, QCoreApplication::translate("Table", shown_(c, 0).c_str()).toStdString());
    // Binds and refreshes again after the copy was reassigned.
    view_->set_grid(&shown_);
    view_->refresh();
}

void DiametersWindow::refill() { show_catalogue(); }

}  // namespace velmora::marulet::ui
