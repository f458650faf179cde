// The "Least Cost" tab driven as a user would: the example opened and
// calculated, "Least-Cost Design" from the menu, the tables and totals shown,
// printed to PDF, exported in both formats, the least-cost grade line on the
// profiles, and the design dropped when "To Calculate" runs again. Grabs and
// print previews go to the screenshot folder.
#include "common/provision.h"
#include "common/textfile.h"
#include "kelvaro/engine/options.h"
#include "kelvaro/ui/least_cost_tab.h"
#include "kelvaro/ui/main_window.h"
#include "kelvaro/ui/profile_view.h"
#include "qtcommon/window_capture.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>

using namespace velmora;
using namespace velmora::kelvaro;
namespace fs = std::filesystem;

namespace {
const fs::path kData = KELVARO_DATA_DIR;
QString shot(const QString& name) { return qt::screenshot_dir() + "/kelvaro_" + name + ".png"; }
}  // namespace

class KelvaroLeastCostUiTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void design_print_export_profile_and_recalculation();
    void a_node_out_of_reach_leaves_the_tab_empty_with_a_message();

private:
    void open_and_calculate();

    std::unique_ptr<QTemporaryDir> tmp_;
    ScriptedMessages messages_;
    ScriptedFileDialogs dialogs_;
    std::unique_ptr<ui::MainWindow> w_;
};

void KelvaroLeastCostUiTest::init() {
    tmp_ = std::make_unique<QTemporaryDir>();
    const fs::path root = tmp_->path().toStdString();
    qputenv("VELMORA_COMMON_DOCUMENTS", QByteArray::fromStdString((root / "common").string()));
    qputenv("VELMORA_USER_DOCUMENTS", QByteArray::fromStdString((root / "user").string()));
    const Folders folders = Folders::from_environment();
    provision_reference_files(kData, folders.database_dir(Program::Kelvaro));
    messages_ = ScriptedMessages();
    dialogs_ = ScriptedFileDialogs();
    Document doc;
    set_folders(doc, folders);
    ui::Session session;
    session.messages = &messages_;
    session.dialogs = &dialogs_;
    w_ = std::make_unique<ui::MainWindow>(std::move(doc), session);
    w_->resize(1400, 860);
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
}

void KelvaroLeastCostUiTest::cleanup() {
    if (w_) w_->document().cambios = false;
    w_.reset();
    tmp_.reset();
}

void KelvaroLeastCostUiTest::open_and_calculate() {
    dialogs_.push(FileChoice{kData / "examples" / "villa_alta.bra", 1});
    w_->action("Open a Kelvaro File")->trigger();
    QTest::mouseClick(w_->button("To Calculate"), Qt::LeftButton);
    QVERIFY(messages_.records().empty());
}

void KelvaroLeastCostUiTest::design_print_export_profile_and_recalculation() {
    QTabWidget* tabs = w_->tabs();
    QCOMPARE(tabs->tabText(3), QString("Least Cost"));
    QVERIFY(!w_->action("Least-Cost Design")->isEnabled());  // nothing to start from yet
    open_and_calculate();
    ui::LeastCostTab* tab = w_->least_cost_tab();
    QVERIFY(w_->action("Least-Cost Design")->isEnabled());
    QVERIFY(!tab->button("Print")->isEnabled());
    QVERIFY(!tab->button("Export to EXCEL")->isEnabled());
    QVERIFY(!w_->least_cost_grade()->isEnabled());

    w_->action("Least-Cost Design")->trigger();
    QVERIFY2(messages_.records().empty(), messages_.texts().empty() ? "" : messages_.texts()[0].c_str());
    QCOMPARE(tabs->currentIndex(), 3);
    const LeastCostDesign* design = tab->design();
    QVERIFY(design);
    // Header, one row per segment, "Total"; the nodes with their header.
    auto* segments = tab->segments_view()->model();
    QCOMPARE(segments->rowCount(), static_cast<int>(design->segments.size()) + 2);
    QCOMPARE(segments->index(0, 6).data().toString(), QString("Segment [m]"));
    QCOMPARE(segments->index(segments->rowCount() - 1, 0).data().toString(), QString("Total"));
    QCOMPARE(tab->nodes_view()->model()->rowCount(), static_cast<int>(design->nodes.size()) + 1);
    QCOMPARE(tab->nodes_view()->model()->index(0, 4).data().toString(), QString("Residual Pressure"));
    QVERIFY(tab->summary()->text().contains("Saving: " + QString::fromStdString(saving_text(*design)) + " %"));
    QVERIFY(tab->summary()->text().contains("Rule design cost: "));
    QVERIFY(tab->note()->isHidden());
    QVERIFY(tab->button("Print")->isEnabled());
    QVERIFY(qt::save_png(w_.get(), shot("least_cost_tab")));

    // Printed: every page has the title, the header rows repeat, "Page n of N".
    const QString dir = qt::screenshot_dir();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString pdf = dir + "/kelvaro_least_cost_print.pdf";
    printer.setOutputFileName(pdf);
    const int pages = tab->print_to(printer);
    QCOMPARE(pages, 2);  // 45 segment lines and 32 node lines at 7 points on A4
    QVERIFY(QFileInfo(pdf).size() > 0);
    QProcess::execute("pdftoppm", {"-png", "-r", "60", pdf, dir + "/kelvaro_least_cost_print"});

    // Exported: the workbook with its message, the comma text as written by the command line.
    const fs::path xls = fs::path(tmp_->path().toStdString()) / "lc.xlsx";
    dialogs_.push(FileChoice{xls, 1});
    QTest::mouseClick(tab->button("Export to EXCEL"), Qt::LeftButton);
    QVERIFY(fs::exists(xls));
    QCOMPARE(messages_.texts(), (std::vector<std::string>{"The file has been saved"}));
    const FileDialogRequest& asked = dialogs_.requests().back();
    QCOMPARE(asked.file_name, std::string("villa_alta -LeastCost"));
    const fs::path csv = fs::path(tmp_->path().toStdString()) / "lc.csv";
    dialogs_.push(FileChoice{csv, 2});
    QTest::mouseClick(tab->button("Export to EXCEL"), Qt::LeftButton);
    QCOMPARE(textfile::read_bytes(csv).rfind("Least-cost design\r\nNetwork,Pipe #,From #,To #,", 0), 0u);

    // The least-cost grade line beside the rule design's on the profiles.
    QVERIFY(w_->least_cost_grade()->isEnabled());
    tabs->setCurrentIndex(2);
    w_->least_cost_grade()->setChecked(true);
    QCOMPARE(w_->profile_view()->options.least_cost, design);
    QTest::qWait(20);
    QVERIFY(qt::save_png(w_.get(), shot("least_cost_profiles")));

    // "To Calculate" again: the design belonged to the previous results.
    w_->document().calculate_enabled = true;
    tabs->setCurrentIndex(0);
    w_->to_calculate();
    QVERIFY(!tab->design());
    QVERIFY(tab->note()->isVisible() || tabs->currentIndex() != 3);
    QCOMPARE(tab->segments_view()->model()->rowCount(), 0);
    QVERIFY(!w_->profile_view()->options.least_cost);
    QVERIFY(!w_->least_cost_grade()->isEnabled());
}

void KelvaroLeastCostUiTest::a_node_out_of_reach_leaves_the_tab_empty_with_a_message() {
    dialogs_.push(FileChoice{kData / "examples" / "villa_alta.bra", 1});
    w_->action("Open a Kelvaro File")->trigger();
    w_->document().Edit2 = "19";  // out of reach: "To Calculate" warns and goes on
    QTest::mouseClick(w_->button("To Calculate"), Qt::LeftButton);
    const size_t warnings = messages_.records().size();
    QVERIFY(warnings > 0);
    QTest::mouseClick(w_->least_cost_tab()->button("Least-Cost Design"), Qt::LeftButton);
    QCOMPARE(messages_.records().size(), warnings + 1);
    QVERIFY(messages_.texts().back().rfind("The minimum residual pressure of 19 m cannot be reached at nodes 2", 0) == 0);
    QVERIFY(!w_->least_cost_tab()->design());
    QCOMPARE(w_->least_cost_tab()->segments_view()->model()->rowCount(), 0);
    w_->tabs()->setCurrentIndex(3);
    QVERIFY(qt::save_png(w_.get(), shot("least_cost_tab_empty")));
}

QTEST_MAIN(KelvaroLeastCostUiTest)
#include "ui_least_cost_test.moc"
