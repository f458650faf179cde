/*
 * A modal dialog that shows the document's catalogue in a GridView with Ok and Cancel buttons.
 * refill points the view at the catalogue again and redraws it.
 */
#include "kelvaro/ui/diameters_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::kelvaro::ui {

DiametersWindow::DiametersWindow(Document* doc, QWidget* parent) : QDialog(parent), doc_(doc) {
    setWindowTitle(tr("Diameters"));
    setModal(true);
    // The view holds a pointer into *doc_, so the document must outlive the dialog.
    view_ = new qt::GridView(&doc_->catalogue, this);
    auto* ok = new QPushButton(tr("Ok"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);
    resize(500, 420);
}

void DiametersWindow::refill() {
    // The catalogue is set again before refreshing.
    view_->set_grid(&doc_->catalogue);
    view_->refresh();
}

}  // namespace velmora::kelvaro::ui
