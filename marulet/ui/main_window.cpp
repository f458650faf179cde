/*
 * Builds and runs the Marulet main window: a project name field and three tabs (the plan with its
 * pipe table, the results spreadsheet, the profiles) over one Document held by value. Most
 * commands run their engine call inside guarded, which turns a std::exception into an error
 * message. They then call sync to bring the widgets back in line with the document, and report to
 * the DocumentHistory: command_done for an edit undo can take back, calculated for derived
 * changes, opened or saved for file commands. The history reads and restores the document only
 * through the port lambdas set in build_history, and it is built last in the constructor, so code
 * that can run before that checks history_ for null.
 */
#include "marulet/ui/main_window.h"

#include "marulet/engine/calculation.h"
#include "marulet/engine/pipe_table.h"
#include "marulet/engine/plan_editor.h"
#include "marulet/engine/profile_drawing.h"
#include "marulet/engine/project_files.h"
#include "marulet/engine/reference_files.h"
#include "marulet/engine/results_export.h"
#include "marulet/engine/results_print.h"
#include "marulet/engine/swmm_export.h"
#include "marulet/ui/diameters_window.h"
#include "marulet/ui/options_window.h"
#include "marulet/ui/plan_view.h"
#include "marulet/ui/profile_view.h"
#include "qtcommon/about_dialog.h"
#include "qtcommon/close_channel.h"
#include "qtcommon/document_history.h"
#include "qtcommon/main_menus.h"
#include "qtcommon/page_printer.h"
#include "qtcommon/print_dialog.h"
#include "qtcommon/qt_canvas.h"
#include "qtcommon/qt_ports.h"
#include "qtcommon/survey_book_window.h"
#include "qtcommon/tab_lock.h"
#include "qtcommon/table_panel.h"

#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QWheelEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::marulet::ui {

const char* const kCaption = "Marulet-Orvane";

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }

// Gives -1 for an item not in the list; the caller passes that index on to choose_item unchanged.
int index_of(const std::vector<std::string>& list, const std::string& item) {
    auto it = std::find(list.begin(), list.end(), item);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}
}  // namespace

// Only std::exception is caught; anything else thrown still leaves the command. A caught exception
// shows its what() and makes the result false.
template <class F>
bool MainWindow::guarded(F&& command) {
    try {
        command();
        return true;
    } catch (const std::exception& e) {
        session_.messages->error(e.what());
        return false;
    }
}

// The order matters: the editor needs the document, diameters_ must exist before becoming_active
// calls refill, and history_ stays null until build_history at the end.
MainWindow::MainWindow(Document doc, Session session)
    : doc_(std::move(doc)), session_(std::move(session)) {
    setWindowTitle(kCaption);
    // Parented to the window, so Qt deletes it with the window.
    new qt::CloseListener(this, kCaption);
    editor_ = std::make_unique<PlanEditor>(doc_, *session_.messages);

    // Every command below opens files through the menus' dialogs, which can
    // answer the Open of a recent project.
    menus_ = new qt::MainMenus(this, qt::settings_file_for(session_.database_dir), session_.messages, session_.dialogs);
    // From here on the session's dialogs are those of the menus, not the ones passed in.
    session_.dialogs = menus_->dialogs();
    build_menus_and_tools();

    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    project_ = new QLineEdit(panel);
    project_->setMinimumWidth(320);
    row->addWidget(new QLabel(tr("Project:"), panel));
    row->addWidget(project_);
    row->addStretch(1);
    // textEdited fires only for the user's typing, not for setText, so sync writing the name back
    // records no undo step. Each keystroke reports under the key "project"; in the test, typing "
    // Alto" is taken back by a single undo.
    connect(project_, &QLineEdit::textEdited, this, [this](const QString& t) {
        doc_.project_name = t.toStdString();
        if (history_) history_->command_done(tr("Project Name"), "project");
    });

    tabs_ = new QTabWidget(this);
    tabs_->addTab(build_data_tab(), tr("Data/Drawing"));
    tabs_->addTab(build_results_tab(), tr("Spreadsheet"));
    tabs_->addTab(build_profiles_tab(), tr("Profiles"));
    // The results tabs refuse to open until a calculation has run.
    tab_lock_ = new qt::TabLock(tabs_, qt::only_first_tab_until([this] { return doc_.mostrarresultados; }),
                                [this](int index) { show_panels(index == 2); });

    // Hidden until a calculation starts; to_calculate resets it to 0 each time.
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setFixedWidth(300);
    progress_->hide();
    status_text_ = new QLabel(this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(progress_);
    bottom->addWidget(status_text_, 1);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(panel);
    layout->addWidget(tabs_, 1);
    layout->addLayout(bottom);
    setCentralWidget(central);

    // The profile readout: four panels, shown on the Profiles tab only.
    const int widths[4] = {220, 200, 200, 200};
    // The four widths match the four texts that panels_changed delivers.
    for (int i = 0; i < 4; ++i) {
        panels_[static_cast<size_t>(i)] = new QLabel(this);
        panels_[static_cast<size_t>(i)]->setMinimumWidth(widths[i]);
        statusBar()->addWidget(panels_[static_cast<size_t>(i)]);
    }
    show_panels(false);

    // The other windows, created once, in their order.
    options_ = new OptionsWindow(&doc_, session_.messages, session_.database_dir, this);
    // Created once here and reused by open_about.
    about_ = new qt::AboutDialog(this, "Marulet", "1.0",
                                 tr("Marulet is a simulator to design sewer networks<br>Velmora<br>"
                                    "<a href=\"https://velmora.org\">https://velmora.org</a>"));
    printing_ = new qt::PrintDialog(this, tr("Graphs"));
    // The survey book reports through its survey_exported signal; the view is passed on as an int.
    survey_ = new qt::SurveyBookWindow(terrain::Designer::Marulet, *session_.messages, *session_.dialogs,
                                       *session_.clipboard, this);
    connect(survey_, &qt::SurveyBookWindow::survey_exported, this,
            [this](const Grid& survey, terrain::SurveyView view) { survey_exported(survey, static_cast<int>(view)); });
    // Must come before becoming_active below, which calls refill on it.
    diameters_ = new DiametersWindow(&doc_, this);

    resize(1280, 800);
    // Loads the reference data before history exists, so its calculated() call is skipped here.
    becoming_active();
    // Built last so its first snapshot sees the loaded reference data and the synced widgets.
    build_history();
}

MainWindow::~MainWindow() = default;

void MainWindow::build_history() {
    qt::DocumentHistory::Port port;
    port.snapshot = [this] { return project_snapshot(doc_); };
    // A restored state also brings back its zoom step: the plan is rescaled to it before the
    // editor is told the plan changed and the widgets are synced.
    port.restore = [this](const Snapshot& state, int zoom) {
        restore_snapshot(doc_, state);
        scale_plan_to_step(doc_, zoom, editor_->zoom_step());
        editor_->plan_replaced();
        sync();
    };
    port.view = [this] { return editor_->zoom_step(); };
    // The history owns the changed flag; after undoing back to the opened state it clears cambios
    // again, which the test checks.
    port.set_changed = [this](bool changed) { doc_.cambios = changed; };
    port.project_file = [this] { return doc_.project_file; };
    port.project_name = [this] { return qs(doc_.project_name); };
    // Recovery copies live under a root derived from the database folder.
    history_ = new qt::DocumentHistory(this, recovery::root_for(session_.database_dir), session_.messages, port);
    // The baseline plan_edited compares against to tell a zoom from a drawing edit.
    history_zoom_ = editor_->zoom_step();
    menus_->add_undo_redo(history_->undo_action(), history_->redo_action());
}

bool MainWindow::offer_recovery() {
    // The recovered project is opened from the copy's snapshot, named in the recent list, and
    // shown on the first tab; the callback always reports success.
    return history_->offer_recovery([this](const recovery::Copy& copy) {
        open_recovered(doc_, copy.snapshot, copy.project);
        editor_->plan_replaced();
        menus_->set_project(copy.project);
        sync();
        tab_lock_->show(0);
        return true;
    });
}

// A zoom change goes to calculated rather than command_done, so it carries no command label; only
// other plan edits are named.
void MainWindow::plan_edited() {
    sync();
    const int zoom = editor_->zoom_step();
    if (zoom != history_zoom_) {
        history_zoom_ = zoom;
        history_->calculated();
        return;
    }
    // The tool in use is the one the cursor showed before the command (a
    // finished pipeline puts the arrow back).
    const terrain::PlanCursor tool = plan_cursor_;
    plan_cursor_ = editor_->cursor();
    QString label;
    // Example: after "Set Pipelines" the cursor was Pipelines before the click and double click,
    // so the step is labelled "Drawing", the text the test expects after "Undo ".
    switch (tool) {
        case terrain::PlanCursor::Pipelines: label = tr("Drawing"); break;
        case terrain::PlanCursor::Sections: label = tr("Delete Sections"); break;
        case terrain::PlanCursor::Direction: label = tr("Flow Direction"); break;
        default: label = tr("Plan Edit"); break;
    }
    history_->command_done(label);
}

void MainWindow::build_menus_and_tools() {
    // One action per command: the menu entry, the tool bar button and the
    // shortcut are the same action (the File menu's entries get their
    // standard, translated texts from the menus).
    // Each action is named by its English text and hint (action() finds it by
    // them in every language) and shows them in the user's language.
    auto command = [this](const char* text, auto slot) {
        // The shown text is translated; the object name comes from the English text through
        // plain_text, which action() searches.
        auto* a = new QAction(tr(text), this);
        a->setObjectName(qt::plain_text(text));
        connect(a, &QAction::triggered, this, slot);
        // actions_ is the list action() searches by text or hint.
        actions_ << a;
        return a;
    };
    auto with_icon = [this](QAction* a, const char* hint, QStyle::StandardPixmap icon) {
        // The hint is passed in English and translated, with a standard style icon.
        return qt::set_tool_hint(a, hint, tr(hint), style()->standardIcon(icon));
    };
    QAction* open = with_icon(command(QT_TR_NOOP("Open"), &MainWindow::open_project), QT_TR_NOOP("Open a Kelvaro File"),
                              QStyle::SP_DialogOpenButton);
    open->setObjectName("Open");
    QAction* save = with_icon(command(QT_TR_NOOP("Save"), &MainWindow::save_project), QT_TR_NOOP("Save a Kelvaro File"),
                              QStyle::SP_DialogSaveButton);
    QAction* print = with_icon(command(QT_TR_NOOP("Print"), &MainWindow::print_spreadsheet), QT_TR_NOOP("Print the Spreadsheet"),
                               QStyle::SP_FileDialogDetailedView);
    // The catalogue button has no caption of its own.
    QAction* catalogue = command(QT_TR_NOOP("Diameters"), &MainWindow::open_diameters);
    catalogue->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    catalogue->setToolTip(QString());
    // Exit is bound to QWidget::close, so it goes through closeEvent and its save prompt.
    menus_->build_file_menu({.new_project = command(QT_TR_NOOP("New"), &MainWindow::new_project),
                             .open = open,
                             .save = save,
                             .save_as = command(QT_TR_NOOP("Save as"), &MainWindow::save_project_as),
                             .print = print,
                             .export_ = command(QT_TR_NOOP("Export"), &MainWindow::export_to_excel),
                             .more = {command(QT_TR_NOOP("Export to SWMM (*.inp)"), &MainWindow::export_to_swmm)},
                             .exit = command(QT_TR_NOOP("Exit"), &QWidget::close)});
    QMenu* settings = menuBar()->addMenu(tr("&Settings"));
    settings->addAction(command(QT_TR_NOOP("&Options"), &MainWindow::open_options));
    menus_->build_help_menu(command(QT_TR_NOOP("Marulet &Help"), &MainWindow::open_help),
                            {command(QT_TR_NOOP("&About Marulet"), &MainWindow::open_about)});
    // F5: the "To Calculate" button's command, as enabled as the button.
    menus_->set_calculate(command(QT_TR_NOOP("To Calculate"), [this] {
        // Clicks only when the button exists and is enabled, so F5 cannot start a calculation the
        // button would refuse.
        if (QAbstractButton* b = button("To Calculate"); b && b->isEnabled()) b->click();
    }));

    QToolBar* bar = addToolBar(tr("Tools"));
    bar->setObjectName("tools");
    bar->setMovable(false);
    // The tool bar shares the very actions of the menus, so enabling one enables both.
    for (QAction* a : {open, save, print, catalogue}) bar->addAction(a);
}

void MainWindow::show_panels(bool shown) {
    // The null check covers panels not yet created: the tab lock and its callback are set up
    // before the panels.
    for (QLabel* panel : panels_)
        if (panel) panel->setVisible(shown);
}

QWidget* MainWindow::build_data_tab() {
    auto* tab = new QWidget(this);
    plan_ = new PlanView(&doc_, editor_.get(), session_.messages, tab);
    connect(plan_, &PlanView::survey_book_requested, this, &MainWindow::open_survey_book);
    connect(plan_, &PlanView::edited, this, &MainWindow::plan_edited);

    // The table edits doc_.SG4 in place; the history sees the change through the next snapshot.
    pipe_view_ = new qt::GridView(&doc_.SG4, tab);
    pipe_view_->setMinimumWidth(560);
    // Reals show with two decimals; the cells keep what was typed.
    for (int c : {kLength, kGroundFrom, kGroundTo}) pipe_view_->grid_model()->set_display_format(c, "%.2f");
    connect(pipe_view_, &qt::GridView::current_changed, this, [this](int c, int r) {
        if (c < 0 || r < 0) return;
        select_cell(doc_, c, r);
    });
    // Each key release reports under a key naming the cell; the test types "9.5" into one cell
    // over several releases and takes it all back with one undo.
    connect(pipe_view_, &qt::GridView::key_released, this, [this](int, int c, int r) {
        if (c < 0 || r < 0) return;
        doc_.selected_col = c;
        doc_.selected_row = r;
        guarded([&] { key_released(doc_); });
        sync();
        history_->command_done(tr("Cell Edit"), QString("cell %1 %2").arg(c).arg(r));
    });
    // Only the material and the two diameter columns choose from lists; other edits are handled on
    // key release.
    connect(pipe_view_, &qt::GridView::cell_edited, this, [this](int c, int r, const QString& text) {
        if (c != kMaterial && c != kNominalInch && c != kNominalMm) return;
        select_cell(doc_, c, r);
        const std::vector<std::string>& list =
            c == kMaterial ? doc_.materiallist : c == kNominalInch ? doc_.dplglist : doc_.dmmlist;
        // The typed text is looked up in the list for its column; text not in the list gives -1.
        choose_item(doc_, c, index_of(list, text.toStdString()));
        select_cell(doc_, c, r);  // a new material offers its own diameters
        sync();
        history_->command_done(tr("Cell Edit"), QString("cell %1 %2").arg(c).arg(r));
    });
    // The data tab's buttons run their command, then this callback records it under the button's
    // caption, so "Insert Row" is undone as "Undo Insert Row".
    buttons_ << qt::lay_out_data_tab(tab, plan_, pipe_view_,
                                     {.calculate = [this] { to_calculate(); },
                                      .add_row = [this] { add_row(doc_); },
                                      .insert_row = [this] { insert_row(doc_); },
                                      .delete_row = [this] { delete_row(doc_); },
                                      .paste = [this] { paste(); }},
                                     [this](const QString& caption) {
                                         history_->command_done(caption);
                                         sync();
                                     })
                    .buttons;
    return tab;
}

QWidget* MainWindow::build_results_tab() {
    auto* tab = new QWidget(this);
    view_current_ = new QRadioButton(tr("At the Begining of the Period"), tab);
    view_future_ = new QRadioButton(tr("At the End of the Designing Period"), tab);
    view_current_->setChecked(true);
    connect(view_current_, &QRadioButton::clicked, this, [this] { show_view(false); });
    connect(view_future_, &QRadioButton::clicked, this, [this] { show_view(true); });
    auto* views = new QHBoxLayout;
    views->addWidget(view_current_);
    views->addWidget(view_future_);
    views->addStretch(1);
    // Read-only view of doc_.ZCSG5 with the results formatting.
    results_view_ = new qt::GridView(&doc_.ZCSG5, tab);
    results_view_->grid_model()->set_read_only(true);
    results_view_->set_widen_to_fit(qt::GridView::Fit::Everything);
    results_view_->grid_model()->set_table_display(results_display());
    auto* export_button = new QPushButton(tr("Export to EXCEL"), tab);
    connect(export_button, &QPushButton::clicked, this, &MainWindow::export_to_excel);
    // Kept in buttons_ so button() can find it by caption.
    buttons_ << export_button;
    views->addWidget(export_button);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(views);
    layout->addWidget(results_view_, 1);
    return tab;
}

QWidget* MainWindow::build_profiles_tab() {
    auto* tab = new QWidget(this);
    grid_toggle_ = new QPushButton(tr("Hide Grid"), tab);
    buttons_ << grid_toggle_;
    route_ = new QComboBox(tab);
    route_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* controls = new QHBoxLayout;
    controls->addWidget(grid_toggle_);
    controls->addSpacing(20);
    controls->addWidget(new QLabel(tr("Profile of"), tab));
    controls->addWidget(route_);
    controls->addStretch(1);
    profile_ = new ProfileView(&doc_, tab);
    // Item 0, "All pipelines", has empty data; an empty head draws every pipeline.
    connect(route_, &QComboBox::currentIndexChanged, this, [this](int index) {
        profile_->head = index > 0 ? route_->itemData(index).toString().toStdString() : std::string();
        profile_->update();
    });
    connect(grid_toggle_, &QPushButton::clicked, this, [this] {
        // The button text always names the opposite of the current state.
        profile_->showgrid = !profile_->showgrid;
        grid_toggle_->setText(profile_->showgrid ? tr("Hide Grid") : tr("Show Grid"));
        profile_->update();
    });
    connect(profile_, &ProfileView::panels_changed, this, [this](const std::array<std::string, 4>& panels) {
        for (size_t i = 0; i < 4; ++i) panels_[i]->setText(qs(panels[i]));
    });
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(controls);
    layout->addWidget(profile_, 1);
    return tab;
}

QAbstractButton* MainWindow::button(const QString& caption) const {
    // By the English caption in every language (the shared table panel's
    // buttons are named after theirs).
    const QString shown = tr(caption.toUtf8().constData());
    for (QPushButton* b : buttons_)
        if (b->text() == caption || b->toolTip() == caption || b->objectName() == caption || b->text() == shown)
            return b;
    return plan_->tool(caption);
}

QSlider* MainWindow::zoom_bar() const { return plan_->panel()->zoom_bar(); }

QAction* MainWindow::action(const QString& text_or_hint) const { return qt::find_action(actions_, text_or_hint); }

void MainWindow::sync() {
    // Writes only on a difference, sparing the field's cursor while the user types.
    if (project_->text() != qs(doc_.project_name)) project_->setText(qs(doc_.project_name));
    pipe_view_->refresh();
    results_view_->refresh();
    // Expects both the "To Calculate" button and the "Print the Spreadsheet" action to exist.
    button("To Calculate")->setEnabled(doc_.calcular_enabled);
    action("Print the Spreadsheet")->setEnabled(doc_.print_enabled);
    // The bar hides once no count is running and calculation is disabled.
    if (doc_.progress_counter == 0 && !doc_.calcular_enabled) progress_->hide();
    plan_->sync();
    refresh_routes();
    profile_->update();
    // Without results only the first tab may show.
    if (!doc_.mostrarresultados && tab_lock_->shown() != 0) tab_lock_->show(0);
}

// The routes offered follow the results: one per head node. A route still
// there stays chosen.
void MainWindow::refresh_routes() {
    // No results give no heads, leaving only "All pipelines".
    const std::vector<std::string> heads = doc_.mostrarresultados ? route_heads(doc_) : std::vector<std::string>{};
    std::vector<std::string> offered;
    for (int i = 1; i < route_->count(); ++i) offered.push_back(route_->itemData(i).toString().toStdString());
    // An unchanged list is left alone; an empty combo is always filled.
    if (route_->count() > 0 && offered == heads) return;
    const QString chosen = qs(profile_->head);
    // Blocks currentIndexChanged so the rebuild cannot clear the chosen head.
    QSignalBlocker block(route_);
    route_->clear();
    route_->addItem(tr("All pipelines"), QString());
    for (const std::string& h : heads) route_->addItem(tr("Node %1 down to its outlet").arg(qs(h)), qs(h));
    // Example: chosen head "N3" still offered at index 2 stays chosen; if it is gone findData
    // gives -1, index 0 is shown and the head is cleared.
    const int at = chosen.isEmpty() ? 0 : route_->findData(chosen);
    route_->setCurrentIndex(std::max(at, 0));
    profile_->head = at > 0 ? chosen.toStdString() : std::string();
}

// Runs after each dialog closes, reloading the reference files the user may have changed.
void MainWindow::becoming_active() {
    guarded([&] { load_reference_data(doc_, session_.database_dir); });
    editor_->becoming_active();
    diameters_->refill();
    sync();
    // The design parameters in effect (the .par file) follow the reference
    // files: no edit of the user's.
    if (history_) history_->calculated();
}

void MainWindow::to_calculate() {
    progress_->setValue(0);
    progress_->show();
    qt::QtProgress progress(progress_, [this](const QString& s) { status_text_->setText(s); });
    // Stays Stopped when calcular throws.
    Outcome outcome = Outcome::Stopped;
    guarded([&] { outcome = calcular(doc_, *session_.messages, progress); });
    // A finished or incomplete run sets the view radios from the document and opens the
    // spreadsheet tab; any other outcome only syncs.
    if (outcome == Outcome::Done || outcome == Outcome::Incomplete) {
        progress_->hide();
        view_current_->setChecked(doc_.view == View::Current);
        view_future_->setChecked(doc_.view == View::Future);
        sync();
        history_->calculated();
        tab_lock_->show(1);
        return;
    }
    sync();
    history_->calculated();
}

void MainWindow::show_view(bool future) {
    NullProgress progress;
    // Recomputes the results for the chosen period; the change is recorded as calculated, not as
    // an undo step.
    guarded([&] { future ? view_future(doc_, *session_.messages, progress) : view_current(doc_, *session_.messages, progress); });
    sync();
    history_->calculated();
}

void MainWindow::new_project() {
    bool done = false;
    guarded([&] { done = new_command(doc_, *session_.messages, *session_.dialogs, session_.projects_dir); });
    // The history restarts only when a new project was really made; menus_ gets an empty project
    // path.
    if (done) {
        editor_->plan_replaced();
        menus_->set_project({});
    }
    sync();
    if (done) history_->opened();
}

void MainWindow::open_project() {
    bool opened = false;
    guarded([&] {
        if (open_command(doc_, *session_.messages, *session_.dialogs, session_.projects_dir)) {
            opened = true;
            editor_->plan_replaced();
            menus_->set_project(doc_.project_file);
        }
    });
    sync();
    if (opened) history_->opened();
    // Falls back to the first tab when there are no results or the data tab is not showing.
    if (!doc_.mostrarresultados || tabs_->currentIndex() != 0) tab_lock_->show(0);
}

void MainWindow::save_project() {
    bool saved = false;
    guarded([&] { saved = save_command(doc_, *session_.messages, *session_.dialogs, session_.projects_dir); });
    if (saved) menus_->set_project(doc_.project_file);
    sync();
    // Only a successful save tells the history; in the test this removes the recovery copy and
    // clears cambios.
    if (saved) history_->saved();
}

void MainWindow::save_project_as() {
    bool saved = false;
    guarded([&] { saved = save_as_command(doc_, *session_.messages, *session_.dialogs, session_.projects_dir); });
    if (saved) menus_->set_project(doc_.project_file);
    sync();
    if (saved) history_->saved();
}

void MainWindow::print_spreadsheet() {
    const bool proceed = printing_->ask();
    // Runs whether or not the user goes on to print.
    becoming_active();
    if (!proceed) return;
    print_to(*printing_->printer(), printing_->prints_graph(), printing_->prints_table());
}

// Returns the count from print_printout, or 0 when building the printout threw.
int MainWindow::print_to(QPrinter& printer, bool graphs, bool table) {
    printer.setDocName(qs(doc_.project_file.string()));
    PrintRequest request;
    request.drawings = graphs;
    request.tables = table;
    request.showgrid = profile_->showgrid;
    request.route = profile_->head;
    int printed = 0;
    guarded([&] {
        NullProgress progress;
        Printout printout = results_printout(doc_, *editor_, *session_.messages, progress, request);
        // Printing tables also checks the current-period radio.
        if (table) view_current_->setChecked(true);
        printed = qt::print_printout(printer, printout);
    });
    sync();
    return printed;
}

void MainWindow::export_to_excel() {
    guarded([&] { export_command(doc_, *session_.messages, *session_.dialogs, session_.projects_dir); });
}

void MainWindow::export_to_swmm() {
    guarded([&] { export_swmm_command(doc_, *session_.messages, *session_.dialogs, session_.projects_dir); });
}

void MainWindow::paste() {
    const qt::GridView::Block block = pipe_view_->selection_block();
    // Without a selected cell nothing is pasted and no step is recorded.
    if (block.left < 0 || block.top < 0) return;
    // An absent clipboard pastes empty text.
    const std::string text = session_.clipboard ? session_.clipboard->text() : std::string();
    guarded([&] { marulet::paste(doc_, *session_.messages, text, block.left, block.top); });
    sync();
    history_->command_done(tr("Paste"));
}

void MainWindow::open_options() {
    options_->fill();
    options_->exec();
    // Columns are hidden again only when the options changed on close.
    if (options_->changed_on_close()) ocultarcolumnas(doc_);
    becoming_active();
}

void MainWindow::open_diameters() {
    diameters_->exec();
    becoming_active();
}

void MainWindow::open_help() { qt::open_help_page(session_.help_page, *session_.messages, session_.open_help); }

void MainWindow::open_about() {
    about_->exec();
    becoming_active();
}

void MainWindow::open_survey_book() {
    survey_->run();
    becoming_active();
}

void MainWindow::survey_exported(const Grid& survey, int view) {
    const QSize client = plan_->panel()->client_size();
    // The survey is placed within the plan's current client size.
    const terrain::PlanArea area{client.width(), client.height()};
    bool imported = false;
    guarded([&] { imported = editor_->import_survey(survey, static_cast<terrain::SurveyView>(view), area); });
    sync();
    // The survey made a new drawing and table: a history of its own, unsaved.
    if (imported) history_->opened(false);
    // The first tab shows whether or not the import succeeded.
    tab_lock_->show(0);
}

void MainWindow::wheelEvent(QWheelEvent* event) {
    // A purely horizontal wheel does nothing; up zooms one way, down the other.
    if (event->angleDelta().y() == 0) return;
    plan_->window_wheel(event->angleDelta().y() > 0);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The window stays open unless the changes were saved or discarded.
    bool may_close = false;
    guarded([&] { may_close = close_command(doc_, *session_.messages, *session_.dialogs, session_.projects_dir); });
    sync();
    if (may_close) {
        // The history is told before the close is accepted; a refused close keeps it unchanged.
        history_->closing();
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace velmora::marulet::ui
