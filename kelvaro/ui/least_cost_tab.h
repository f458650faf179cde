#pragma once
// The "Least Cost" tab: the command "Least-Cost Design" run on the results of
// "To Calculate", its segment table and node pressures, the two costs and the
// saving, and printing and export of them. The design is the engine's.
#include "common/ports.h"
#include "kelvaro/engine/document.h"
#include "kelvaro/engine/least_cost.h"
#include "qtcommon/grid_view.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPrinter;
class QPushButton;

namespace velmora::qt {
class PrintDialog;
}

namespace velmora::kelvaro::ui {

class LeastCostTab : public QWidget {
    Q_OBJECT
public:
    LeastCostTab(Document* doc, Messages* messages, FileDialogs* dialogs, qt::PrintDialog* printing,
                 QWidget* parent);

    // The design shown, if any.
    const LeastCostDesign* design() const { return design_ ? &*design_ : nullptr; }
    qt::GridView* segments_view() const { return segments_view_; }
    qt::GridView* nodes_view() const { return nodes_view_; }
    QLabel* summary() const { return summary_; }
    QLabel* note() const { return note_; }
    QPushButton* button(const QString& caption) const;

    // Prints the tab's tables on a printer; returns the pages printed.
    int print_to(QPrinter& printer);

public slots:
    // "Least-Cost Design": designs the networks "To Calculate" designed.
    void design_least_cost();
    // The results changed ("To Calculate" ran, or a project was opened or
    // made new): the design no longer belongs to them.
    void forget();
    void print();
    void export_to_excel();
    // Enables the commands that need results or a design.
    void sync();

signals:
    void design_changed();

private:
    void show_design();

    Document* doc_;
    Messages* messages_;
    FileDialogs* dialogs_;
    qt::PrintDialog* printing_;
    std::optional<LeastCostDesign> design_;
    Grid segments_, nodes_;
    qt::GridView* segments_view_ = nullptr;
    qt::GridView* nodes_view_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* note_ = nullptr;
    QList<QPushButton*> buttons_;
};

}  // namespace velmora::kelvaro::ui
