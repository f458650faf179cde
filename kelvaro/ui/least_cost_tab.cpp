#include "kelvaro/ui/least_cost_tab.h"

#include "common/errors.h"
#include "common/numtext.h"
#include "qtcommon/page_printer.h"
#include "qtcommon/print_dialog.h"
#include "qtcommon/qt_canvas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace velmora::kelvaro::ui {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }

const char* const kNoDesign =
    QT_TRANSLATE_NOOP("velmora::kelvaro::ui::LeastCostTab",
                      "Press \"Least-Cost Design\" to find the cheapest pipes that keep every node at the minimum "
                      "residual pressure, with the flows of the last calculation.");
}  // namespace

LeastCostTab::LeastCostTab(Document* doc, Messages* messages, FileDialogs* dialogs, qt::PrintDialog* printing,
                           QWidget* parent)
    : QWidget(parent), doc_(doc), messages_(messages), dialogs_(dialogs), printing_(printing) {
    auto* title = new QLabel(tr("Least-Cost Design"), this);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    note_ = new QLabel(tr(kNoDesign), this);
    note_->setAlignment(Qt::AlignCenter);
    note_->setWordWrap(true);
    summary_ = new QLabel(this);
    QFont bold = summary_->font();
    bold.setBold(true);
    summary_->setFont(bold);

    segments_view_ = new qt::GridView(&segments_, this);
    segments_view_->grid_model()->set_read_only(true);
    segments_view_->set_widen_to_fit(qt::GridView::Fit::Everything);
    nodes_view_ = new qt::GridView(&nodes_, this);
    nodes_view_->grid_model()->set_read_only(true);
    nodes_view_->set_widen_to_fit(qt::GridView::Fit::Everything);
    auto* tables = new QSplitter(Qt::Horizontal, this);
    tables->addWidget(segments_view_);
    tables->addWidget(nodes_view_);
    tables->setStretchFactor(0, 3);
    tables->setStretchFactor(1, 2);

    // Named by the English caption, which button() finds in every language.
    auto add_button = [this](const char* caption, void (LeastCostTab::*slot)()) {
        auto* b = new QPushButton(tr(caption), this);
        b->setObjectName(caption);
        connect(b, &QPushButton::clicked, this, slot);
        buttons_ << b;
        return b;
    };
    auto* bar = new QHBoxLayout;
    bar->addWidget(summary_, 1);
    bar->addWidget(add_button(QT_TR_NOOP("Least-Cost Design"), &LeastCostTab::design_least_cost));
    bar->addWidget(add_button(QT_TR_NOOP("Print"), &LeastCostTab::print));
    bar->addWidget(add_button(QT_TR_NOOP("Export to EXCEL"), &LeastCostTab::export_to_excel));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(note_);
    layout->addWidget(tables, 1);
    layout->addLayout(bar);
    show_design();
}

QPushButton* LeastCostTab::button(const QString& caption) const {
    for (QPushButton* b : buttons_)
        if (b->objectName() == caption || b->text() == caption) return b;
    return nullptr;
}

void LeastCostTab::design_least_cost() {
    try {
        design_ = least_cost_design(*doc_);
    } catch (const CommandError& e) {
        design_.reset();
        messages_->error(e.what());
    } catch (const ConversionError& e) {
        design_.reset();
        messages_->error(e.what());
    }
    show_design();
    emit design_changed();
}

void LeastCostTab::forget() {
    if (!design_) return;
    design_.reset();
    show_design();
    emit design_changed();
}

void LeastCostTab::show_design() {
    if (design_) {
        segments_ = least_cost_segment_table(*doc_, *design_);
        nodes_ = least_cost_node_table(*design_);
        summary_->setText(tr("Least-cost design: %1     Rule design cost: %2     Saving: %3 %")
                              .arg(qs(numtext::format_fixed(design_->total_cost, 2, true)),
                                   qs(numtext::format_fixed(design_->rule_cost, 2, true)), qs(saving_text(*design_))));
    } else {
        segments_ = Grid();
        nodes_ = Grid();
        summary_->clear();
    }
    note_->setVisible(!design_);
    segments_view_->refresh();
    nodes_view_->refresh();
    sync();
}

void LeastCostTab::sync() {
    button("Least-Cost Design")->setEnabled(doc_->print_enabled);
    button("Print")->setEnabled(design_.has_value());
    button("Export to EXCEL")->setEnabled(design_.has_value());
}

int LeastCostTab::print_to(QPrinter& printer) {
    if (!design_) return 0;
    // The shared page model, in points, on the page and orientation the
    // printer was set up with.
    printer.setDocName(qs(doc_->last_file.string()));
    Printout printout = least_cost_printout(*doc_, *design_);
    return qt::print_printout(printer, printout);
}

void LeastCostTab::print() {
    if (!printing_->ask()) return;
    print_to(*printing_->printer());
}

void LeastCostTab::export_to_excel() {
    if (design_) least_cost_export_command(*doc_, *design_, *dialogs_, *messages_);
}

}  // namespace velmora::kelvaro::ui
