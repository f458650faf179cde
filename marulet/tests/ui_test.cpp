// The Marulet windows driven as a user would, with scripted messages, file
// dialogs and clipboard. Each flow writes PNG grabs of what it shows into the
// screenshot folder (the print preview through pdftoppm when present).
#include "common/folders.h"
#include "common/provision.h"
#include "common/textfile.h"
#include "marulet/engine/plan_editor.h"
#include "marulet/engine/project_files.h"
#include "marulet/engine/reference_files.h"
#include "marulet/engine/swmm_export.h"
#include "marulet/ui/diameters_window.h"
#include "marulet/ui/main_window.h"
#include "marulet/ui/options_window.h"
#include "marulet/ui/plan_view.h"
#include "marulet/ui/profile_view.h"
#include "common/unsaved.h"
#include "qtcommon/main_menus.h"
#include "common/tests/label_checks.h"
#include "marulet/engine/profile_drawing.h"
#include "qtcommon/print_dialog.h"
#include "qtcommon/survey_book_window.h"
#include "terrain/survey_book.h"
#include "qtcommon/window_capture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <map>
#include <memory>

using namespace velmora;
using namespace velmora::marulet;
namespace fs = std::filesystem;

namespace {

const fs::path kData = MARULET_DATA_DIR;

QString shot(const QString& name) { return qt::screenshot_dir() + "/marulet_" + name + ".png"; }

using qt::when_modal;

void double_click(QWidget* w, QPoint at) {
    QMouseEvent e(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Clicks the points and finishes the pipeline with a double click on the last.
void draw(QWidget* plan, const std::vector<QPoint>& points) {
    for (const QPoint& p : points) QTest::mouseClick(plan, Qt::LeftButton, Qt::NoModifier, p);
    double_click(plan, points.back());
}

QString cell(const Grid& g, int c, int r) { return QString::fromStdString(g(c, r)); }

}  // namespace

class MaruletUiTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void draw_change_direction_calculate_views_and_export();
    void save_and_close_questions();
    void options_pages_and_diameters();
    void opened_project_enables_the_plan_tools();
    void profile_routes_and_labels();
    void contour_lines_frequency_starts_at_ten();
    void survey_export_becomes_plan_and_table();
    void shortcuts_recent_projects_and_cancel();
    void options_cancel_leaves_the_files_as_they_were();
    void sections_deleted_with_the_mouse();

private:
    std::unique_ptr<ui::MainWindow> make_window();
    void draw_small_network();

    std::unique_ptr<QTemporaryDir> tmp_;
    fs::path database_, projects_;
    ScriptedMessages messages_;
    ScriptedFileDialogs dialogs_;
    MemoryClipboard clipboard_;
    QString help_opened_;
    std::unique_ptr<ui::MainWindow> w_;
};

void MaruletUiTest::init() {
    tmp_ = std::make_unique<QTemporaryDir>();
    const fs::path root = tmp_->path().toStdString();
    qputenv("VELMORA_COMMON_DOCUMENTS", QByteArray::fromStdString((root / "common").string()));
    qputenv("VELMORA_USER_DOCUMENTS", QByteArray::fromStdString((root / "user").string()));
    const Folders folders = Folders::from_environment();
    database_ = folders.database_dir(Program::Marulet);
    projects_ = folders.projects_dir(Program::Marulet);
    fs::create_directories(projects_);
    provision_reference_files(kData, database_);
    provision_reference_files(kData / "help", database_);
    messages_ = ScriptedMessages();
    dialogs_ = ScriptedFileDialogs();
    w_ = make_window();
    w_->resize(1500, 900);
    w_->show();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
}

void MaruletUiTest::cleanup() {
    if (w_) w_->document().cambios = false;
    w_.reset();
    tmp_.reset();
}

std::unique_ptr<ui::MainWindow> MaruletUiTest::make_window() {
    Document doc;
    start_up(doc, database_);
    ui::Session session;
    session.messages = &messages_;
    session.dialogs = &dialogs_;
    session.clipboard = &clipboard_;
    session.database_dir = database_;
    session.projects_dir = projects_;
    session.help_page = kData / "help" / "Marulet Help.html";
    session.open_help = [this](const QString& file) {
        help_opened_ = file;
        return true;
    };
    return std::make_unique<ui::MainWindow>(std::move(doc), session);
}

//   1 ---> 2 ---> 3
//          ^
//          |   (drawn from 2 down to 4 and 5, then turned to flow up)
//          4
//          ^
//          |
//          5
void MaruletUiTest::draw_small_network() {
    QWidget* plan = w_->plan_view()->canvas();
    QTest::mouseClick(w_->button("Set Pipelines"), Qt::LeftButton);
    QCOMPARE(plan->cursor().shape(), Qt::BitmapCursor);
    draw(plan, {{60, 60}, {200, 60}, {340, 60}});
    QCOMPARE(plan->cursor().shape(), Qt::ArrowCursor);
    // A later pipeline starts at the nearest node; until its first new point
    // a line follows the mouse, whose position the first panel shows.
    QTest::mouseClick(w_->button("Set Pipelines"), Qt::LeftButton);
    QTest::mouseClick(plan, Qt::LeftButton, Qt::NoModifier, QPoint(203, 63));
    QMouseEvent move(QEvent::MouseMove, QPointF(210, 150), plan->mapToGlobal(QPointF(210, 150)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(plan, &move);
    QCOMPARE(w_->plan_view()->panel()->status_bar()->text(0), QString("Screen X:Y=210 : 150"));
    QVERIFY(w_->editor().rubber_band().has_value());
    QVERIFY(qt::save_png(w_->plan_view(), shot("plan_drawing_branch")));
    draw(plan, {{200, 200}, {200, 320}});
}

void MaruletUiTest::draw_change_direction_calculate_views_and_export() {
    QCOMPARE(w_->windowTitle(), QString("Marulet-Orvane"));
    QTabWidget* tabs = w_->tabs();
    QCOMPARE(tabs->tabText(0), QString("Data/Drawing"));
    QCOMPARE(tabs->tabText(1), QString("Spreadsheet"));
    QCOMPARE(tabs->tabText(2), QString("Profiles"));
    tabs->setCurrentIndex(1);
    QCOMPARE(tabs->currentIndex(), 0);  // locked until a calculation
    QVERIFY(!w_->button("To Calculate")->isEnabled());
    QVERIFY(!w_->button("Change Direction of the Flow")->isEnabled());

    draw_small_network();
    const Grid& g = w_->document().SG4;
    QCOMPARE(g.row_count(), 6);
    QCOMPARE(cell(g, 1, 4) + cell(g, 2, 4), QString("24"));
    QCOMPARE(cell(g, 1, 5) + cell(g, 2, 5), QString("45"));
    QVERIFY(w_->button("Change Direction of the Flow")->isEnabled());
    QVERIFY(w_->button("To Calculate")->isEnabled());

    // Lengths, ground elevations and households pasted from a spreadsheet.
    clipboard_.set_text("100\t110\t105\t10\r\n90\t105\t101\t8\r\n70\t105\t108\t6\r\n60\t108\t112\t4\r\n");
    w_->pipe_view()->set_current(3, 2);
    w_->paste();
    // Material and diameter chosen from the drop-downs.
    auto* model = w_->pipe_view()->model();
    for (int r = 2; r < 6; ++r) {
        w_->pipe_view()->set_current(kMaterial, r);
        model->setData(model->index(r, kMaterial), "PVC", Qt::EditRole);
        w_->pipe_view()->set_current(kNominalInch, r);
        model->setData(model->index(r, kNominalInch), "8", Qt::EditRole);
    }
    QCOMPARE(cell(g, kNominalMm, 5), QString("200"));
    QCOMPARE(cell(g, kInternalInch, 5), QString("7.92"));

    // Turning the branch: From/To and the ground elevations swap.
    QTest::mouseClick(w_->button("Change Direction of the Flow"), Qt::LeftButton);
    QTest::mouseClick(w_->plan_view()->canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 130));
    QCOMPARE(cell(g, 1, 4) + ">" + cell(g, 2, 4), QString("4>2"));
    QCOMPARE(cell(g, 4, 4) + ">" + cell(g, 5, 4), QString("108>105"));
    QTest::mouseClick(w_->plan_view()->canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 260));
    QCOMPARE(cell(g, 1, 5) + ">" + cell(g, 2, 5), QString("5>4"));
    QCOMPARE(cell(g, 4, 5) + ">" + cell(g, 5, 5), QString("112>108"));
    QCOMPARE(w_->document().plan.tramossentido[1], (std::vector<std::string>{"f", "f", "i"}));
    QVERIFY(qt::save_png(w_.get(), shot("plan_with_arrows")));

    // A key released in a ground elevation column with the table complete
    // gives the drawing its elevations and enables the contour lines.
    QVERIFY(!w_->button("Turn On/Off Contour Lines")->isEnabled());
    w_->pipe_view()->set_current(kGroundFrom, 2);
    QTest::keyClick(w_->pipe_view(), Qt::Key_Down);
    QVERIFY(w_->button("Turn On/Off Contour Lines")->isEnabled());
    QCOMPARE(w_->document().plan.tramosz[1][2], std::string("112"));
    QTest::mouseClick(w_->button("Turn On/Off Contour Lines"), Qt::LeftButton);
    QVERIFY(w_->editor().contours_on());
    w_->plan_view()->repaint();
    QVERIFY(qt::save_png(w_->plan_view(), shot("plan_contours")));

    QTest::mouseClick(w_->button("To Calculate"), Qt::LeftButton);
    QVERIFY2(messages_.records().empty(), messages_.texts().empty() ? "" : messages_.texts()[0].c_str());
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(!w_->button("To Calculate")->isEnabled());
    QVERIFY(w_->action("Print the Spreadsheet")->isEnabled());
    const Grid& z = w_->document().ZCSG5;
    QCOMPARE(cell(z, kResPopulation, 2), QString("50"));
    QCOMPARE(cell(z, kResDiameter, 2), QString("8"));
    QVERIFY(qt::save_png(w_.get(), shot("results_current")));

    // The future view: whole-number populations of the grown town.
    QTest::mouseClick(w_->future_view_button(), Qt::LeftButton);
    QCOMPARE(cell(z, kResPopulation, 2), QString("219"));  // round(50 x 1.03^50)
    QVERIFY(qt::save_png(w_.get(), shot("results_future")));
    QTest::mouseClick(w_->current_view_button(), Qt::LeftButton);
    QCOMPARE(cell(z, kResPopulation, 2), QString("50"));

    // The profile with its readout in the status bar.
    tabs->setCurrentIndex(2);
    QCOMPARE(tabs->currentIndex(), 2);
    QVERIFY(w_->status_panel(1)->isVisible());
    ui::ProfileView* profile = w_->profile_view();
    profile->readout_at(profile->width() / 5, profile->height() / 3);
    QVERIFY(w_->status_panel(1)->text().startsWith("Trench Level [m]= "));
    QVERIFY(w_->status_panel(2)->text().startsWith("Trench Depth [m]= "));
    QVERIFY(qt::save_png(w_.get(), shot("profile")));

    // Saved, then exported as text: the same lines the command line writes.
    QTest::keyClicks(w_->project_edit(), "Hillside");
    QCOMPARE(w_->document().project_name, std::string("Hillside"));
    const fs::path project = projects_ / "hillside.sew";
    dialogs_.push(FileChoice{project, 1});
    w_->action("Save As")->trigger();
    QVERIFY(fs::exists(project));
    const fs::path csv = projects_ / "hillside -SpreadSheet.csv";
    dialogs_.push(FileChoice{csv, 2});
    QTest::mouseClick(w_->button("Export to EXCEL"), Qt::LeftButton);
    // "Export to SWMM (*.inp)" from the File menu, as the user opens it.
    QMenu* file = w_->menuBar()->actions().front()->menu();
    file->popup(w_->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(file));
    QVERIFY(qt::save_png(file, shot("file_menu")));
    file->hide();
    const fs::path inp = projects_ / "hillside.inp";
    dialogs_.push(FileChoice{inp, 1});
    w_->action("Export to SWMM (*.inp)")->trigger();
    QCOMPARE(dialogs_.requests().back().filter, std::string(kSwmmFilter));
    QCOMPARE(dialogs_.requests().back().file_name, std::string("hillside"));
    const fs::path expected = projects_ / "cli.csv";
    const fs::path expected_inp = projects_ / "cli.inp";
    QProcess cli;
    cli.start(VELMORA_CLI, {"marulet", "calc", QString::fromStdString(project.string()), "--data",
                            QString::fromStdString(database_.string()), "--csv",
                            QString::fromStdString(expected.string()), "--inp",
                            QString::fromStdString(expected_inp.string())});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(textfile::read_lines(csv), textfile::read_lines(expected));
    QCOMPARE(textfile::read_bytes(inp), textfile::read_bytes(expected_inp));
    QCOMPARE(textfile::read_lines(csv).size(), size_t(1 + 6 + 1 + 6));

    // The workbook, and a workbook that cannot be written.
    dialogs_.push(FileChoice{projects_ / "hillside.xlsx", 1});
    QTest::mouseClick(w_->button("Export to EXCEL"), Qt::LeftButton);
    QVERIFY(fs::file_size(projects_ / "hillside.xlsx") > 0);
    QVERIFY(messages_.records().empty());
    dialogs_.push(FileChoice{projects_ / "missing" / "hillside.xlsx", 1});
    QTest::mouseClick(w_->button("Export to EXCEL"), Qt::LeftButton);
    QCOMPARE(messages_.texts(), (std::vector<std::string>{"not saved"}));

    // Printing with the future view on screen prints both situations and
    // leaves the current one shown.
    QTest::mouseClick(w_->future_view_button(), Qt::LeftButton);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = QString::fromStdString((projects_ / "print.pdf").string());
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(QPageLayout::Landscape);  // as the "Printing" window sets it up
    // Plan, profiles, the future and the current table.
    QCOMPARE(w_->print_to(printer, true, true), 4);
    QVERIFY(w_->current_view_button()->isChecked());
    QCOMPARE(w_->document().view, View::Current);
    QCOMPARE(cell(z, kResPopulation, 2), QString("50"));
    QVERIFY(fs::file_size(pdf.toStdString()) > 0);
    QProcess::execute("pdftoppm", {"-png", "-r", "40", pdf, qt::screenshot_dir() + "/marulet_print"});
}

// New, Open and closing never discard unsaved work: they go on after "No",
// or after "Yes" only when the save happened.
void MaruletUiTest::save_and_close_questions() {
    const std::string q = "Would you like to save the changes?";
    draw_small_network();
    const Document& doc = w_->document();
    QVERIFY(doc.cambios);
    messages_.answer_next(Answer::Cancel);
    w_->action("New")->trigger();
    QCOMPARE(messages_.texts(), (std::vector<std::string>{q}));
    QCOMPARE(messages_.records().at(0).title, std::string("Warning"));
    QCOMPARE(doc.plan.size(), size_t(2));

    // "Yes" without a project name: nothing is saved, so nothing is emptied.
    messages_.clear();
    messages_.answer_next(Answer::Yes);
    w_->action("New")->trigger();
    QCOMPARE(messages_.texts(), (std::vector<std::string>{q, "Enter the project name"}));
    QCOMPARE(doc.plan.size(), size_t(2));
    QCOMPARE(doc.SG4.row_count(), 6);

    // Closing with "Yes" and the save dialog cancelled: the window stays.
    QTest::keyClicks(w_->project_edit(), "Small");
    messages_.clear();
    messages_.answer_next(Answer::Yes);
    QVERIFY(!w_->close());
    QVERIFY(w_->isVisible());
    QCOMPARE(messages_.texts(), (std::vector<std::string>{q}));
    QCOMPARE(dialogs_.requests().back().title, std::string("Save as"));
    QVERIFY(doc.cambios);
    QVERIFY(qt::save_png(w_.get(), shot("close_refused")));

    // "Open" asks first; "Cancel" shows no open dialog.
    messages_.clear();
    const size_t dialogs_before = dialogs_.requests().size();
    messages_.answer_next(Answer::Cancel);
    w_->action("Open a Kelvaro File")->trigger();
    QCOMPARE(messages_.texts(), (std::vector<std::string>{q}));
    QCOMPARE(dialogs_.requests().size(), dialogs_before);
    QCOMPARE(doc.plan.size(), size_t(2));

    // "Yes" and a file chosen: saved, then the open dialog (cancelled here).
    const fs::path small = projects_ / "small.sew";
    messages_.clear();
    messages_.answer_next(Answer::Yes);
    dialogs_.push(FileChoice{small, 1});
    w_->action("Open a Kelvaro File")->trigger();
    QVERIFY(fs::exists(projects_ / "small.gst"));
    QCOMPARE(dialogs_.requests().back().title, std::string("Open"));
    QVERIFY(!doc.cambios);

    // "New" with "No" empties the project and leaves it without a file: the
    // next "Save" asks where instead of writing over small.sew.
    QTest::mouseClick(w_->button("Insert Row"), Qt::LeftButton);
    QVERIFY(doc.cambios);
    messages_.clear();
    messages_.answer_next(Answer::No);
    w_->action("New")->trigger();
    QVERIFY(doc.plan.tramosnudos.empty());
    QCOMPARE(cell(doc.SG4, kFrom, 2), QString());
    QVERIFY(doc.project_file.empty());
    const std::string saved = textfile::read_bytes(projects_ / "small.gst");
    w_->action("Save a Kelvaro File")->trigger();
    QCOMPARE(dialogs_.requests().back().title, std::string("Save as"));
    QCOMPARE(textfile::read_bytes(projects_ / "small.gst"), saved);

    // Nothing unsaved: the window closes without a question.
    messages_.clear();
    QVERIFY(w_->close());
    QVERIFY(messages_.records().empty());
}

void MaruletUiTest::options_pages_and_diameters() {
    QCOMPARE(w_->pipe_view()->isColumnHidden(kNominalMm), true);
    QCOMPARE(w_->pipe_view()->isColumnHidden(kNominalInch), false);
    ui::OptionsWindow* options = w_->options_window();
    messages_.answer_next(Answer::Yes);  // "Do you want to save the changes?"
    when_modal([options](QWidget* modal) {
        QCOMPARE(modal, static_cast<QWidget*>(options));
        QCOMPARE(options->windowTitle(), QString("Options"));
        for (int page = 0; page < 4; ++page) {
            options->page_list()->setCurrentRow(page);
            QCOMPARE(options->stack()->currentIndex(), page);
            QVERIFY(qt::save_png(options, shot(QString("options_page%1").arg(page + 1))));
        }
        // New materials go into rows added below the material table.
        options->page_list()->setCurrentRow(2);
        const int materials = options->model().materials.row_count();
        QTest::mouseClick(options->add_material_button(), Qt::LeftButton);
        QCOMPARE(options->model().materials.row_count(), materials + 1);
        QCOMPARE(options->material_view()->model()->rowCount(), materials + 1);
        QVERIFY(qt::save_png(options, shot("options_page3_added_row")));
        options->unit_combo()->setCurrentText("millimeter");
        QCOMPARE(options->model().units(2, 3), std::string("mm"));
        options->accept();
    });
    w_->action("Options")->trigger();
    QCOMPARE(messages_.texts(), (std::vector<std::string>{"Do you want to save the changes?"}));
    QCOMPARE(w_->document().unidaddiametro, std::string("mm"));
    QCOMPARE(w_->pipe_view()->isColumnHidden(kNominalMm), false);
    QCOMPARE(w_->pipe_view()->isColumnHidden(kNominalInch), true);

    ui::DiametersWindow* diameters = w_->diameters_window();
    when_modal([diameters](QWidget* modal) {
        QCOMPARE(modal, static_cast<QWidget*>(diameters));
        QCOMPARE(diameters->windowTitle(), QString("Diameters"));
        QCOMPARE(diameters->view()->model()->index(1, 1).data().toString(), QString("PVC"));
        QVERIFY(qt::save_png(diameters, shot("diameters")));
        diameters->accept();
    });
    w_->action("Diameters")->trigger();
}

void MaruletUiTest::contour_lines_frequency_starts_at_ten() {
    auto* frequency = w_->findChild<QSpinBox*>("ContourInterval");
    QVERIFY(frequency);
    QCOMPARE(frequency->toolTip(), QString("Contour Lines Frequency"));
    QCOMPARE(frequency->value(), 10);
}

void MaruletUiTest::opened_project_enables_the_plan_tools() {
    QVERIFY(!w_->button("Delete Sections")->isEnabled());
    dialogs_.push(FileChoice{kData / "examples" / "hillside_community.sew", 1});
    w_->action("Open a Kelvaro File")->trigger();
    QVERIFY(messages_.records().empty());
    QVERIFY(!w_->document().plan.tramosnudos.empty());
    QVERIFY(w_->button("Delete Sections")->isEnabled());
    QVERIFY(w_->button("Change Direction of the Flow")->isEnabled());
    QVERIFY(w_->button("To Calculate")->isEnabled());
    QVERIFY(!w_->document().cambios);
    QVERIFY(!w_->project_edit()->text().isEmpty());
    QVERIFY(qt::save_png(w_.get(), shot("opened_example")));

    // Help opens the page of the installed data folder; About shows and closes.
    w_->action("Marulet Help")->trigger();
    QCOMPARE(help_opened_.toStdString(), (kData / "help" / "Marulet Help.html").string());
    when_modal([](QWidget* modal) {
        QVERIFY(qt::save_png(modal, shot("about")));
        static_cast<QDialog*>(modal)->accept();
    });
    w_->action("About Marulet")->trigger();
    QCOMPARE(w_->print_dialog()->graph_button()->text(), QString("Graphs"));
}

// The example's profiles at a small and a common laptop width: the overview
// and each route from a head node (true chainage from 0 at the head). Labels
// stay inside and clear of each other, each axis labelled at every multiple
// of one round step, the elevations whole (no "249" for 2490).
void MaruletUiTest::profile_routes_and_labels() {
    dialogs_.push(FileChoice{kData / "examples" / "hillside_community.sew", 1});
    w_->action("Open a Kelvaro File")->trigger();
    QTest::mouseClick(w_->button("To Calculate"), Qt::LeftButton);
    QVERIFY(w_->document().mostrarresultados);
    w_->tabs()->setCurrentIndex(2);
    QComboBox* routes = w_->route_box();
    const std::vector<std::string> heads = route_heads(w_->document());
    QVERIFY(heads.size() >= 2);
    QCOMPARE(routes->count(), static_cast<int>(heads.size()) + 1);
    QCOMPARE(routes->itemText(0), QString("All pipelines"));
    ui::ProfileView* view = w_->profile_view();
    auto check = [&](const std::string& where) {
        const ProfileFrame& f = view->frame();
        const auto& labels = view->labels();
        std::string fault = velmora::testing::label_fault(labels, {0, 0, double(view->width()), double(view->height())});
        QVERIFY2(fault.empty(), (where + fault).c_str());
        const double axis_y = f.height - f.bottom;
        fault = velmora::testing::axis_fault(
            velmora::testing::label_values(labels, [&](const RectF& b) { return b.top >= axis_y; }), 0, f.xmax1);
        QVERIFY2(fault.empty(), (where + "distances: " + fault).c_str());
        fault = velmora::testing::axis_fault(
            velmora::testing::label_values(labels, [&](const RectF& b) { return b.right <= f.left; }), f.ymin1, f.top);
        QVERIFY2(fault.empty(), (where + "elevations: " + fault).c_str());
    };
    for (int width : {800, 1366}) {
        w_->resize(width, 768);
        routes->setCurrentIndex(0);
        QVERIFY(qt::save_png(w_.get(), shot(QString("profile_overview_%1").arg(width))));
        QVERIFY(view->head.empty());
        check(std::to_string(width) + " px, overview: ");
        // The last head's route: its chainage runs from 0 to the route's length.
        routes->setCurrentIndex(routes->count() - 1);
        QCOMPARE(view->head, heads.back());
        QVERIFY(qt::save_png(w_.get(), shot(QString("profile_route_%1").arg(width))));
        const auto route = route_pieces(w_->document(), heads.back());
        QVERIFY(!route.empty());
        QCOMPARE(view->frame().xmax1, route.back().xper2);
        check(std::to_string(width) + " px, route from " + heads.back() + ": ");
    }
    // A route chosen stays chosen through a new calculation, and the
    // drawings print it after the overview.
    QTest::mouseClick(w_->button("To Calculate"), Qt::LeftButton);
    QCOMPARE(view->head, heads.back());
    QCOMPARE(routes->currentIndex(), routes->count() - 1);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = QString::fromStdString((projects_ / "route.pdf").string());
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(QPageLayout::Landscape);
    QCOMPARE(w_->print_to(printer, true, false), 3);  // plan, overview, route
    QProcess::execute("pdftoppm", {"-png", "-r", "70", "-f", "3", pdf, qt::screenshot_dir() + "/marulet_print_route"});
}

// A traverse of three shots exported from the planimetry view: three
// two-point pipelines, the pipe table's first columns, the results tabs locked
// again, "To Calculate" and the contour lines available.
void MaruletUiTest::survey_export_becomes_plan_and_table() {
    using terrain::SurveyView;
    const terrain::SurveyColumns& c = terrain::survey_columns(SurveyView::Planimetry);
    Grid survey(c.count, 6, 2, 1);
    const char* shots[3][7] = {{"1", "2", "3", "1000", "998", "40", "0"},
                               {"2", "3", "2", "998", "995", "35", "40"},
                               {"3", "4", "4", "995", "991", "30", "75"}};
    for (int k = 0; k < 3; ++k) {
        const int r = k + 2;
        survey.set_cell(0, r, std::to_string(k + 1));
        survey.set_cell(c.from, r, shots[k][0]);
        survey.set_cell(c.to, r, shots[k][1]);
        survey.set_cell(c.households, r, shots[k][2]);
        survey.set_cell(c.elevation_from, r, shots[k][3]);
        survey.set_cell(c.elevation_to, r, shots[k][4]);
        survey.set_cell(c.distance, r, shots[k][5]);
        survey.set_cell(c.total_x, r, std::to_string(std::stoi(shots[k][6]) + std::stoi(shots[k][5])));
        survey.set_cell(c.total_y, r, std::to_string(10 * k));
    }
    w_->document().mostrarresultados = true;  // as after a calculation
    emit w_->survey_window()->survey_exported(survey, SurveyView::Planimetry);
    const Document& doc = w_->document();
    QCOMPARE(doc.plan.tramosnudos.size(), size_t(3));
    QCOMPARE(doc.plan.tramossentido[2], (std::vector<std::string>{"i", "i"}));
    QCOMPARE(doc.SG4.row_count(), 5);
    QCOMPARE(doc.SG4.row(4, 0, 7), (std::vector<std::string>{"3", "3", "4", "30", "995", "991", "4"}));
    QVERIFY(w_->button("To Calculate")->isEnabled());
    QVERIFY(w_->button("Turn On/Off Contour Lines")->isEnabled());
    QVERIFY(w_->button("Change Direction of the Flow")->isEnabled());
    w_->tabs()->setCurrentIndex(1);
    QCOMPARE(w_->tabs()->currentIndex(), 0);
    QVERIFY(qt::save_png(w_->plan_view(), shot("survey_import")));
}

// The lower segment of the branch, deleted with the mouse: the question
// comes with its nodes in red, and the table is rebuilt from what is left.
void MaruletUiTest::sections_deleted_with_the_mouse() {
    draw_small_network();
    ui::PlanView* view = w_->plan_view();
    QWidget* plan = view->canvas();
    // A grab while the question is asked: the plan shows the marks.
    w_->editor().set_repaint_callback([&] {
        plan->repaint();
        QVERIFY(qt::save_png(view, shot("plan_sections_marked")));
    });
    QTest::mouseClick(w_->button("Delete Sections"), Qt::LeftButton);
    QTest::mouseClick(plan, Qt::LeftButton, Qt::NoModifier, QPoint(270, 400));  // a miss
    QVERIFY(messages_.records().empty());
    messages_.answer_next(Answer::Yes);
    QTest::mouseClick(plan, Qt::LeftButton, Qt::NoModifier, QPoint(200, 260));
    QCOMPARE(messages_.texts(),
             (std::vector<std::string>{"Do you want to delete the nodes in red? If so, all the data will be reinitiated"}));
    QCOMPARE(w_->document().plan.tramosnudos, (std::vector<std::vector<std::string>>{{"1", "2", "3"}, {"2", "4"}}));
    QCOMPARE(w_->document().SG4.row_count(), 5);
    QCOMPARE(w_->pipe_view()->model()->rowCount(), 5);
    QCOMPARE(plan->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(qt::save_png(view, shot("plan_sections_deleted")));
}

QTEST_MAIN(MaruletUiTest)
// Each standard key reaches its command; the recent projects outlive the
// program and open through Open, whose save question's Cancel keeps the work.
void MaruletUiTest::shortcuts_recent_projects_and_cancel() {
    const fs::path example = kData / "examples" / "hillside_community.sew";
    QApplication::setActiveWindow(w_.get());
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
    const struct {
        QKeySequence key;
        const char* command;
        std::optional<FileChoice> answer;  // the file dialog's
    } table[] = {
        {qt::standard_keys(QKeySequence::Open).first(), "Open a Kelvaro File", FileChoice{example, 1}},
        {Qt::Key_F5, "To Calculate", std::nullopt},
        {qt::standard_keys(QKeySequence::SaveAs).first(), "Save As", FileChoice{projects_ / "copy.sew", 1}},
        {qt::standard_keys(QKeySequence::Save).first(), "Save a Kelvaro File", FileChoice{projects_ / "copy.sew", 1}},
        {qt::standard_keys(QKeySequence::Print).first(), "Print the Spreadsheet", std::nullopt},
        {qt::standard_keys(QKeySequence::HelpContents).first(), "Marulet Help", std::nullopt},
        {qt::standard_keys(QKeySequence::New).first(), "New", std::nullopt},
        {qt::standard_keys(QKeySequence::Quit).first(), "Exit", std::nullopt},
    };
    for (const auto& row : table) {
        if (row.answer) dialogs_.push(row.answer);
        if (QString(row.command) == "Print the Spreadsheet")
            when_modal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        QAction* a = w_->action(row.command);
        QVERIFY2(a, row.command);
        QSignalSpy spy(a, &QAction::triggered);
        QApplication::setActiveWindow(w_.get());
        const QKeyCombination key = row.key[0];
        QTest::keyClick(w_.get(), key.key(), key.keyboardModifiers());
        QVERIFY2(spy.count() == 1, row.command);
        if (QString(row.command) == "To Calculate") QVERIFY(w_->document().mostrarresultados);
    }
    QVERIFY(fs::exists(projects_ / "copy.sew"));
    // The Open dialog's first visit showed the user's Projects folder.
    QCOMPARE(dialogs_.requests().front().initial_dir, projects_);
    QVERIFY(help_opened_.endsWith("Marulet Help.html"));
    QVERIFY(!w_->isVisible());  // Exit closed it
    const QStringList recent{QString::fromStdString((projects_ / "copy.sew").string()),
                             QString::fromStdString(example.string())};
    QCOMPARE(w_->menus()->recent().files(), recent);

    // The program started again: the same list; a recent project opens.
    w_.reset();
    w_ = make_window();
    w_->show();
    QCOMPARE(w_->menus()->recent().files(), recent);
    QVERIFY(qt::save_menu_png(w_->menus()->file_menu(), shot("file_menu_recent")));
    w_->menus()->recent_actions().at(1)->trigger();
    QVERIFY(!w_->document().plan.tramosnudos.empty());
    QCOMPARE(w_->menus()->project_label()->text(), QString("Project: hillside_community.sew"));

    // Changed, then New / Open / a recent project / closing, each answered Cancel: nothing is lost.
    w_->document().cambios = true;
    const auto rows = w_->document().SG4.to_lines();
    for (const char* how : {"New", "Open a Kelvaro File", "recent", "close"}) {
        messages_.clear();
        messages_.answer_next(Answer::Cancel);
        if (QString(how) == "recent")
            w_->menus()->recent_actions().at(0)->trigger();
        else if (QString(how) == "close")
            w_->close();
        else
            w_->action(how)->trigger();
        QCOMPARE(messages_.texts(), std::vector<std::string>{kSaveChangesQuestion});
        QVERIFY2(w_->document().SG4.to_lines() == rows, how);
        QVERIFY(w_->document().cambios);
        QVERIFY2(w_->isVisible(), how);
    }
    QVERIFY(qt::save_png(w_.get(), shot("status_bar_project")));
}

void MaruletUiTest::options_cancel_leaves_the_files_as_they_were() {
    ui::OptionsWindow* options = w_->options_window();
    options->fill();
    std::map<fs::path, std::string> before;
    for (const auto& e : fs::directory_iterator(database_)) before[e.path()] = textfile::read_bytes(e.path());
    for (const char* how : {"Cancel", "Escape", "close"}) {
        messages_.clear();
        options->fill();
        options->show();
        QVERIFY(QTest::qWaitForWindowExposed(options));
        options->page_list()->setCurrentRow(2);
        QTest::mouseClick(options->add_material_button(), Qt::LeftButton);
        options->unit_combo()->setCurrentText("millimeter");
        messages_.answer_next(Answer::Yes);
        for (auto* b : options->findChildren<QPushButton*>())
            if (b->text() == "Reset") QTest::mouseClick(b, Qt::LeftButton);
        options->unit_combo()->setCurrentText("millimeter");
        if (QString(how) == "Cancel") {
            for (auto* b : options->findChildren<QPushButton*>())
                if (b->text() == "Cancel") QTest::mouseClick(b, Qt::LeftButton);
        } else if (QString(how) == "Escape") {
            QTest::keyClick(options, Qt::Key_Escape);
        } else {
            options->close();
        }
        QVERIFY2(!options->isVisible(), how);
        QVERIFY(!options->changed_on_close());
        for (const auto& [file, bytes] : before)
            QVERIFY2(textfile::read_bytes(file) == bytes, (file.filename().string() + " " + how).c_str());
        QCOMPARE(messages_.records().size(), size_t(1));  // the reset's question only
    }
    QVERIFY(qt::save_png(options, shot("options_cancel")));
}

#include "ui_test.moc"
