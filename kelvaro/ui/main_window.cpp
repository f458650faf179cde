#include "kelvaro/ui/main_window.h"

#include "common/axis_labels.h"
#include "common/numtext.h"

#include "kelvaro/engine/design.h"
#include "kelvaro/engine/epanet_export.h"
#include "kelvaro/engine/input_table.h"
#include "kelvaro/engine/options.h"
#include "kelvaro/engine/project_files.h"
#include "kelvaro/engine/results_export.h"
#include "kelvaro/ui/diameters_window.h"
#include "kelvaro/ui/least_cost_tab.h"
#include "kelvaro/ui/options_window.h"
#include "kelvaro/ui/plan_view.h"
#include "kelvaro/engine/results_print.h"
#include "kelvaro/ui/profile_view.h"
#include "kelvaro/ui/symbols.h"
#include "qtcommon/about_dialog.h"
#include "qtcommon/close_channel.h"
#include "qtcommon/main_menus.h"
#include "qtcommon/document_history.h"
#include "qtcommon/page_printer.h"
#include "qtcommon/print_dialog.h"
#include "qtcommon/qt_ports.h"
#include "qtcommon/survey_book_window.h"
#include "qtcommon/tab_lock.h"
#include "qtcommon/table_panel.h"

#include <QAction>

#include <cmath>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace velmora::kelvaro::ui {

const char* const kCaption = "Kelvaro-Orvane";
const char* const kOutOfDateTab = QT_TRANSLATE_NOOP("velmora::kelvaro::ui::MainWindow", "(out of date)");
const char* const kOutOfDateNote =
    QT_TRANSLATE_NOOP("velmora::kelvaro::ui::MainWindow",
                      "The results are out of date: the data changed after the last calculation. Press \"To "
                      "Calculate\".");

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }

// The project's ".bra" from the last of its files read or written.
std::filesystem::path project_of(std::filesystem::path last_file) { return last_file.replace_extension(".bra"); }

void set_text_kept(QLineEdit* edit, const std::string& text) {
    const QString t = qs(text);
    if (edit->text() != t) edit->setText(t);
}
}  // namespace

template <class F>
void MainWindow::guarded(F&& command) {
    try {
        command();
    } catch (const std::exception& e) {
        session_.messages->error(e.what());
    }
}

MainWindow::MainWindow(Document doc, Session session) : doc_(std::move(doc)), session_(std::move(session)) {
    setWindowTitle(kCaption);
    register_symbols();
    new qt::CloseListener(this, kCaption);

    // Every command below opens files through the menus' dialogs, which can
    // answer the Open of a recent project.
    menus_ = new qt::MainMenus(this, qt::settings_file_for(doc_.carpetadatos), session_.messages, session_.dialogs);
    session_.dialogs = menus_->dialogs();
    build_menus_and_tools();

    // Project panel.
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    for (int i = 0; i < 3; ++i) {
        edits_[i] = new QLineEdit(panel);
        edits_[i]->setObjectName(QString("Edit%1").arg(i + 1));
    }
    edits_[0]->setMinimumWidth(260);
    edits_[1]->setFixedWidth(70);
    edits_[2]->setFixedWidth(70);
    row->addWidget(new QLabel(tr("Project:"), panel));
    row->addWidget(edits_[0], 2);
    row->addSpacing(20);
    row->addWidget(new QLabel(tr("Min Residual Pressure:"), panel));
    row->addWidget(edits_[1]);
    row->addSpacing(20);
    auto* unit_flow = new QLabel(tr("Unit flow in nodes\n[Q/household]"), panel);
    row->addWidget(unit_flow);
    row->addWidget(edits_[2]);
    row->addStretch(1);
    connect(edits_[0], &QLineEdit::textEdited, this, [this](const QString& t) {
        doc_.Edit1 = t.toStdString();
        if (history_) history_->command_done(tr("Project Name"), "Edit1");
    });
    edits_[1]->installEventFilter(this);
    edits_[2]->installEventFilter(this);

    tabs_ = new QTabWidget(this);
    tabs_->addTab(build_data_tab(), tr("Data/Drawing"));
    tabs_->addTab(build_results_tab(), tr("Spreadsheet"));
    tabs_->addTab(build_profiles_tab(), tr("Profiles"));
    // The tabs refuse to change until a calculation has run.
    tab_lock_ = new qt::TabLock(tabs_, qt::stay_on_shown_tab_until([this] { return doc_.mostrarcalculos; }),
                                [this](int index) {
                                    doc_.current_tab = index;
                                    show_panels(index == 2);
                                });

    // Progress of "To Calculate" and its status text, under the tabs.
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setFixedWidth(300);
    progress_->hide();
    status_text_ = new QLabel(this);
    connect(profile_, &ProfileView::drawing_failed, status_text_, &QLabel::setText);
    stale_note_ = new QLabel(this);
    stale_note_->setStyleSheet("color: red;");
    stale_note_->hide();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(progress_);
    bottom->addWidget(status_text_, 1);
    bottom->addWidget(stale_note_);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(panel);
    layout->addWidget(tabs_, 1);
    layout->addLayout(bottom);
    setCentralWidget(central);

    // The status bar of the profiles: four panels, shown on that tab only.
    const int widths[4] = {220, 160, 240, 150};
    for (int i = 0; i < 4; ++i) {
        panels_[static_cast<size_t>(i)] = new QLabel(this);
        panels_[static_cast<size_t>(i)]->setMinimumWidth(widths[i]);
        statusBar()->addWidget(panels_[static_cast<size_t>(i)]);
    }
    show_panels(false);

    // The other windows, created once, in their order.
    diameters_ = new DiametersWindow(&doc_, this);
    options_ = new OptionsWindow(&doc_, session_.messages, diameters_, this);
    about_ = new qt::AboutDialog(this, "Kelvaro", "1.0",
                                 tr("Kelvaro is a simulator to design distribution networks<br>Velmora<br>"
                                    "<a href=\"https://velmora.org\">https://velmora.org</a>"));
    printing_ = new qt::PrintDialog(this, tr("Graph"));
    survey_ = new qt::SurveyBookWindow(terrain::Designer::Kelvaro, *session_.messages, *session_.dialogs,
                                       session_.clipboard ? *session_.clipboard : own_clipboard_, this);
    survey_->book().dialog_dir = doc_.carpetaproyectos;
    connect(survey_, &qt::SurveyBookWindow::survey_exported, this,
            [this](const Grid&, terrain::SurveyView) { import_survey(survey_->book()); });

    // The "Least Cost" tab after the others; its grade line on the profiles on request.
    least_cost_ = new LeastCostTab(&doc_, session_.messages, session_.dialogs, printing_, this);
    tabs_->addTab(least_cost_, tr("Least Cost"));
    connect(least_cost_, &LeastCostTab::design_changed, this, [this] {
        least_cost_grade_->setEnabled(least_cost_->design() != nullptr);
        profile_->options.least_cost = least_cost_grade_->isChecked() ? least_cost_->design() : nullptr;
        profile_->update();
    });

    permitir(doc_, false);
    doc_.calculate_enabled = false;
    doc_.delete_sections_enabled = false;
    doc_.print_enabled = false;
    resize(1280, 800);
    becoming_active();
    build_history();
}

void MainWindow::build_history() {
    qt::DocumentHistory::Port port;
    port.snapshot = [this] { return project_snapshot(doc_); };
    port.restore = [this](const Snapshot& state, int zoom) {
        restore_snapshot(doc_, state);
        scale_plan_to_step(doc_, zoom, plan_->editor().zoom_step());
        plan_->editor().plan_replaced();
        sync();
    };
    port.view = [this] { return plan_->editor().zoom_step(); };
    port.set_changed = [this](bool changed) { doc_.cambios = changed; };
    port.project_file = [this] { return doc_.project_file; };
    port.project_name = [this] { return qs(doc_.Edit1); };
    history_ = new qt::DocumentHistory(this, recovery::root_for(doc_.carpetadatos), session_.messages, port);
    history_zoom_ = plan_->editor().zoom_step();
    menus_->add_undo_redo(history_->undo_action(), history_->redo_action());
}

bool MainWindow::offer_recovery() {
    return history_->offer_recovery([this](const recovery::Copy& copy) {
        open_recovered(doc_, copy.snapshot, copy.project);
        plan_->editor().plan_replaced();
        least_cost_->forget();
        sync();
        return true;
    });
}

void MainWindow::plan_edited() {
    sync();
    const int zoom = plan_->editor().zoom_step();
    if (zoom != history_zoom_) {
        history_zoom_ = zoom;
        history_->calculated();
        return;
    }
    // The tool in use is the one the cursor showed before the command (a
    // finished pipeline puts the arrow back).
    const terrain::PlanCursor tool = plan_cursor_;
    plan_cursor_ = plan_->editor().cursor();
    QString label;
    switch (tool) {
        case terrain::PlanCursor::Pipelines: label = tr("Drawing"); break;
        case terrain::PlanCursor::Sections: label = tr("Delete Sections"); break;
        case terrain::PlanCursor::Box: label = tr("Install Box"); break;
        case terrain::PlanCursor::Cross: label = tr("Remove Box"); break;
        default: label = tr("Plan Edit"); break;
    }
    history_->command_done(label);
}

MainWindow::~MainWindow() = default;

void MainWindow::build_menus_and_tools() {
    // One action per command: the menu entry, the tool bar button and the
    // shortcut are the same action (the File menu's entries get their
    // standard, translated texts from the menus).
    // Each action is named by its English text and hint (action() finds it by
    // them in every language) and shows them in the user's language.
    auto command = [this](const char* text, auto slot) {
        auto* a = new QAction(tr(text), this);
        a->setObjectName(qt::plain_text(text));
        connect(a, &QAction::triggered, this, slot);
        actions_ << a;
        return a;
    };
    auto with_icon = [this](QAction* a, const char* hint, QStyle::StandardPixmap icon) {
        return qt::set_tool_hint(a, hint, tr(hint), style()->standardIcon(icon));
    };
    QAction* open = with_icon(command(QT_TR_NOOP("Open"), &MainWindow::open_project), QT_TR_NOOP("Open a Kelvaro File"),
                              QStyle::SP_DialogOpenButton);
    open->setObjectName("Open");
    QAction* save = with_icon(command(QT_TR_NOOP("Save"), &MainWindow::save_project), QT_TR_NOOP("Save a Kelvaro File"),
                              QStyle::SP_DialogSaveButton);
    QAction* print = with_icon(command(QT_TR_NOOP("Print"), &MainWindow::print_spreadsheet), QT_TR_NOOP("Print the Spreadsheet"),
                               QStyle::SP_FileDialogDetailedView);
    QAction* diameters = with_icon(command(QT_TR_NOOP("List of Diameters"), &MainWindow::open_diameters), QT_TR_NOOP("Available Diameters"),
                                   QStyle::SP_FileDialogListView);
    QAction* exit = command(QT_TR_NOOP("Exit"), &QWidget::close);
    // "Save" asks for the file name every time: it is also the program's Save As.
    menus_->build_file_menu({.new_project = command(QT_TR_NOOP("New"), &MainWindow::new_project),
                             .open = open,
                             .save = save,
                             .print = print,
                             .export_ = command(QT_TR_NOOP("Export"), &MainWindow::export_to_excel),
                             .more = {command(QT_TR_NOOP("Export to EPANET (*.inp)"), &MainWindow::export_to_epanet)},
                             .exit = exit});
    QMenu* pipes = menuBar()->addMenu(tr("&Pipes"));
    pipes->addAction(diameters);
    pipes->addAction(command(QT_TR_NOOP("&Least-Cost Design"), &MainWindow::least_cost_design));
    QMenu* settings = menuBar()->addMenu(tr("&Settings"));
    QAction* options = settings->addAction(tr("&Options"));
    connect(options, &QAction::triggered, this, [this] { open_options(-1); });
    actions_ << options;
    menus_->build_help_menu(command(QT_TR_NOOP("Kelvaro &Help"), &MainWindow::open_help),
                            {command(QT_TR_NOOP("&About Kelvaro"), &MainWindow::open_about)});
    // F5: the "To Calculate" button's command, as enabled as the button.
    QAction* calculate = command(QT_TR_NOOP("To Calculate"), [this] {
        if (QPushButton* b = button("To Calculate"); b && b->isEnabled()) b->click();
    });
    menus_->set_calculate(calculate);

    QToolBar* bar = addToolBar(tr("Tools"));
    bar->setObjectName("tools");
    bar->setMovable(false);
    for (QAction* a : {open, save, print, diameters}) bar->addAction(a);
}

QWidget* MainWindow::build_data_tab() {
    auto* tab = new QWidget(this);
    plan_ = new PlanView(&doc_, session_.messages, tab);
    connect(plan_, &PlanView::survey_book_requested, this, &MainWindow::open_survey_book);
    connect(plan_, &PlanView::edited, this, &MainWindow::plan_edited);

    input_view_ = new qt::GridView(&doc_.ZCSG4, tab);
    input_view_->setMinimumWidth(520);
    connect(input_view_, &qt::GridView::current_changed, this, [this](int c, int r) {
        doc_.current_col = c;
        doc_.current_row = r;
    });
    connect(input_view_, &qt::GridView::key_released, this, [this](int, int c, int r) {
        if (c < 0 || r < 0) return;
        doc_.current_col = c;
        doc_.current_row = r;
        guarded([&] { key_released(doc_); });
        sync();
        history_->command_done(tr("Cell Edit"), QString("cell %1 %2").arg(c).arg(r));
    });
    connect(input_view_, &qt::GridView::cell_edited, this, [this](int c, int r, const QString&) {
        // A drop-down choice is written without a key.
        if (history_) history_->command_done(tr("Cell Edit"), QString("cell %1 %2").arg(c).arg(r));
    });
    buttons_ << qt::lay_out_data_tab(tab, plan_, input_view_,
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
    auto* title = new QLabel(tr("Pipes Design"), tab);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    results_note_ = new QLabel(tab);
    results_note_->setStyleSheet("color: red; font-weight: bold;");
    results_note_->setAlignment(Qt::AlignCenter);
    results_note_->hide();
    results_view_ = new qt::GridView(&doc_.ZCSG5, tab);
    results_view_->grid_model()->set_read_only(true);
    // Numbers with their columns' decimals, every column as wide as its
    // widest text: nothing is cut with an ellipsis.
    results_view_->set_widen_to_fit(qt::GridView::Fit::Everything);
    nodes_view_ = new qt::GridView(&doc_.ZCSG6, tab);
    nodes_view_->grid_model()->set_read_only(true);
    nodes_view_->set_widen_to_fit(qt::GridView::Fit::Everything);
    nodes_view_->hide();
    auto* export_button = new QPushButton(tr("Export to EXCEL"), tab);
    connect(export_button, &QPushButton::clicked, this, &MainWindow::export_to_excel);
    buttons_ << export_button;
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(export_button);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(title);
    layout->addWidget(results_note_);
    layout->addWidget(results_view_, 1);
    layout->addWidget(nodes_view_);
    layout->addLayout(bar);
    return tab;
}

namespace {

// "Grid at": any positive number of metres, written with "." and without
// trailing zeros; the arrows step through 1, 2, 5, 10, 20, 50 ...
class GridSpacingBox : public QDoubleSpinBox {
public:
    explicit GridSpacingBox(QWidget* parent) : QDoubleSpinBox(parent) {
        setLocale(QLocale::c());
        setDecimals(3);
        setRange(0.001, 100000);
        setKeyboardTracking(false);
    }
    QString textFromValue(double value) const override {
        return QString::fromStdString(numtext::format_general(numtext::round_to(value, 3)));
    }
    void stepBy(int steps) override {
        double v = value();
        for (; steps > 0; --steps) v = axis::nice_step(v * 1.000001);
        for (; steps < 0; ++steps) {
            // The largest value of the series below v.
            const double decade = std::pow(10.0, std::floor(std::log10(v)));
            double below = decade / 2;
            for (double m : {5.0, 2.0, 1.0})
                if (m * decade < v * (1 - 1e-9)) {
                    below = m * decade;
                    break;
                }
            v = below;
        }
        setValue(v);
    }
};

}  // namespace

QWidget* MainWindow::build_profiles_tab() {
    auto* tab = new QWidget(this);
    grid_toggle_ = new QPushButton(tr("Hide Grid"), tab);
    buttons_ << grid_toggle_;
    grid_at_ = new GridSpacingBox(tab);
    grid_at_->setValue(10);
    auto* controls = new QHBoxLayout;
    controls->addWidget(grid_toggle_);
    controls->addSpacing(20);
    controls->addWidget(new QLabel(tr("Grid at"), tab));
    controls->addWidget(grid_at_);
    controls->addWidget(new QLabel(tr("M"), tab));
    controls->addSpacing(20);
    least_cost_grade_ = new QCheckBox(tr("Least-cost grade line"), tab);
    least_cost_grade_->setEnabled(false);
    controls->addWidget(least_cost_grade_);
    controls->addStretch(1);

    profile_ = new ProfileView(&doc_, tab);
    auto* scroll = new QScrollArea(tab);
    scroll->setWidgetResizable(true);
    scroll->setWidget(profile_);
    connect(grid_toggle_, &QPushButton::clicked, this, [this] {
        profile_->options.showgrid = !profile_->options.showgrid;
        grid_toggle_->setText(profile_->options.showgrid ? tr("Hide Grid") : tr("Show Grid"));
        profile_->update();
    });
    connect(least_cost_grade_, &QCheckBox::toggled, this, [this](bool on) {
        profile_->options.least_cost = on && least_cost_ ? least_cost_->design() : nullptr;
        profile_->update();
    });
    connect(grid_at_, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        profile_->options.grid_at = numtext::format_general(v);
        profile_->update();
    });
    connect(profile_, &ProfileView::panels_changed, this, [this](const std::array<std::string, 4>& panels) {
        for (size_t i = 0; i < 4; ++i) panels_[i]->setText(qs(panels[i]));
    });
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(controls);
    layout->addWidget(scroll, 1);
    return tab;
}

QLineEdit* MainWindow::edit(int n) const { return n >= 1 && n <= 3 ? edits_[n - 1] : nullptr; }

// By the English caption, in every language (the shared table panel's buttons
// are named after theirs).
QPushButton* MainWindow::button(const QString& caption) const {
    const QString shown = tr(caption.toUtf8().constData());
    for (QPushButton* b : buttons_)
        if (b->text() == caption || b->objectName() == caption || b->text() == shown) return b;
    return nullptr;
}

QAction* MainWindow::action(const QString& text_or_hint) const { return qt::find_action(actions_, text_or_hint); }

// Shows what the document holds now.
void MainWindow::sync() {
    for (int i = 0; i < 3; ++i) set_text_kept(edits_[i], i == 0 ? doc_.Edit1 : i == 1 ? doc_.Edit2 : doc_.Edit3);
    input_view_->refresh();
    results_view_->grid_model()->set_table_display(results_display(doc_));
    results_view_->refresh();
    nodes_view_->grid_model()->set_table_display(nodes_display(doc_));
    nodes_view_->refresh();
    button("To Calculate")->setEnabled(doc_.calculate_enabled);
    action("Print the Spreadsheet")->setEnabled(doc_.print_enabled);
    action("Least-Cost Design")->setEnabled(doc_.print_enabled);
    least_cost_->sync();
    show_results_state();
    plan_->sync();
    profile_->perfiles = doc_.profiles_enabled;
    profile_->update();
    tab_lock_->show(doc_.current_tab);
}

// Results computed from data changed since carry a note on their tabs and
// under the tabs until "To Calculate" runs again.
void MainWindow::show_results_state() {
    const bool stale = results_out_of_date(doc_);
    const QString suffix = stale ? " " + tr(kOutOfDateTab) : QString();
    tabs_->setTabText(1, tr("Spreadsheet") + suffix);
    tabs_->setTabText(2, tr("Profiles") + suffix);
    tabs_->setTabText(3, tr("Least Cost") + suffix);
    for (int i : {1, 2, 3}) {
        tabs_->setTabToolTip(i, stale ? tr(kOutOfDateNote) : QString());
        tabs_->tabBar()->setTabTextColor(i, stale ? QColor(Qt::red) : tabs_->tabBar()->palette().color(QPalette::WindowText));
    }
    stale_note_->setText(stale ? tr(kOutOfDateNote) : QString());
    stale_note_->setVisible(stale);
    results_note_->setText(stale ? tr(kOutOfDateNote) : QString());
    results_note_->setVisible(stale);
}

void MainWindow::show_panels(bool shown) {
    for (QLabel* panel : panels_)
        if (panel) panel->setVisible(shown);
}

void MainWindow::becoming_active() {
    options_->show_page(0);
    guarded([&] { kelvaro::becoming_active(doc_); });
    plan_->editor().becoming_active();
    diameters_->refill();
    sync();
}

void MainWindow::project_box_key(int box) {
    project_box_key_released(doc_, box, *session_.messages);
    sync();
    history_->command_done(tr("Project Data"), QString("Edit%1").arg(box));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const int box = watched == edits_[1] ? 2 : watched == edits_[2] ? 3 : 0;
    if (box != 0) {
        if (event->type() == QEvent::KeyRelease) {
            project_box_key(box);
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (box == 2) {
                open_options(1);
            } else {
                if (open_options(2))
                    guarded([&] { after_unit_flow_options(doc_, options_->editor(), *session_.messages); });
                sync();
            }
            history_->command_done(tr("Options"));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::to_calculate() {
    progress_->setValue(0);
    progress_->show();
    qt::QtProgress progress(progress_, [this](const QString& s) { status_text_->setText(s); });
    guarded([&] { kelvaro::to_calculate(doc_, *session_.messages, progress); });
    progress_->hide();
    least_cost_->forget();  // it was made from the previous results
    sync();
    history_->calculated();
}

void MainWindow::least_cost_design() {
    if (!doc_.print_enabled) return;
    tab_lock_->show(3);
    least_cost_->design_least_cost();
    sync();
}

void MainWindow::new_project() {
    bool made = false;
    guarded([&] { made = new_command(doc_, *session_.dialogs, *session_.messages); });
    if (made) {
        menus_->set_project({});
        // A pipeline being drawn on the old plan is dropped with it.
        plan_->editor().plan_replaced();
    }
    if (!doc_.print_enabled) least_cost_->forget();
    sync();
    if (made) history_->opened();
}

void MainWindow::open_project() {
    bool opened = false;
    guarded([&] { opened = open_command(doc_, *session_.dialogs, *session_.messages); });
    if (opened) {
        menus_->set_project(project_of(doc_.last_file));
        plan_->editor().plan_replaced();
        least_cost_->forget();
    }
    sync();
    if (opened) history_->opened();
}

void MainWindow::save_project() {
    bool saved = false;
    guarded([&] { saved = save_command(doc_, *session_.dialogs, *session_.messages); });
    if (saved) menus_->set_project(project_of(doc_.last_file));
    sync();
    if (saved) history_->saved();
}

void MainWindow::print_spreadsheet() {
    const bool proceed = printing_->ask();
    becoming_active();  // one of the program's windows closed
    if (!proceed) return;
    print_to(*printing_->printer(), printing_->prints_graph(), printing_->prints_table());
}

int MainWindow::print_to(QPrinter& printer, bool drawings, bool table) {
    PrintRequest request;
    request.drawings = drawings;
    request.tables = table;
    request.profile_options = profile_->options;
    request.plan_editor = &plan_->editor();
    printer.setDocName(QString::fromStdString(doc_.last_file.string()));
    int printed = 0;
    guarded([&] {
        Printout printout = results_printout(doc_, request);
        printed = qt::print_printout(printer, printout);
    });
    return printed;
}

void MainWindow::export_to_excel() {
    guarded([&] { export_command(doc_, *session_.dialogs, *session_.messages); });
}

void MainWindow::export_to_epanet() {
    guarded([&] { export_epanet_command(doc_, *session_.dialogs, *session_.messages); });
}

void MainWindow::paste() {
    const qt::GridView::Block block = input_view_->selection_block();
    if (block.left < 0 || block.top < 0) return;
    const std::string text = session_.clipboard ? session_.clipboard->text() : std::string();
    kelvaro::paste(doc_, text, block.left, block.top, *session_.messages);
    sync();
    history_->command_done(tr("Paste"));
}

bool MainWindow::open_options(int page) {
    if (page >= 0) options_->show_page(page);
    options_->fill();
    const bool accepted = options_->exec() == QDialog::Accepted;
    becoming_active();
    history_->command_done(tr("Options"));
    return accepted;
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
    survey_->book().dialog_dir = doc_.carpetaproyectos;
    survey_->run();
    becoming_active();  // one of the program's windows closed
}

void MainWindow::import_survey(const terrain::SurveyBook& book) {
    // The last file the program read or wrote: the survey book's when it
    // read or wrote one, else the project's.
    const std::filesystem::path last = book.last_file().empty() ? doc_.last_file : book.last_file();
    const QSize client = plan_->panel()->client_size();
    bool imported = false;
    guarded([&] {
        imported = plan_->editor().import_survey(book, PlanArea{client.width(), client.height()}, last,
                                                 *session_.dialogs);
    });
    if (imported) {
        progress_->setValue(0);
        progress_->hide();
        status_text_->clear();
    }
    sync();
    // The survey made a new project: its history starts here, unsaved.
    if (imported) history_->opened(false);
}

void MainWindow::wheelEvent(QWheelEvent* event) {
    const int dy = event->angleDelta().y();
    if (tabs_->currentIndex() != 0 || dy == 0) {
        QMainWindow::wheelEvent(event);
        return;
    }
    plan_->window_wheel(dy > 0);
    event->accept();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The window stays open unless the changes were saved or discarded.
    bool may_close = false;
    guarded([&] { may_close = close_command(doc_, *session_.dialogs, *session_.messages); });
    if (may_close) {
        history_->closing();
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace velmora::kelvaro::ui
