/*
 * The budget application's main window holds a tab of input tables and a tab of report tables,
 * each a GridView over one of the Document's grids, plus menus, a tool bar and the catalogue
 * windows, all built once in the constructor. Edits, tab changes and menu commands call free
 * functions over doc_ (table_edited, reports_tab_shown, save_command and the like) inside run(),
 * which turns a std::exception into an error message. The window then redraws its views, updates
 * the save state and records the step in the DocumentHistory. Views are kept in views_ by their
 * grid's address, and actions and tool buttons by their English texts. The history is built last,
 * so handlers that may run during construction check history_ for null.
 */
#include "budget/ui/main_window.h"

#include "budget/engine/catalogues.h"
#include "budget/engine/project.h"
#include "budget/engine/report.h"
#include "budget/engine/report_export.h"
#include "budget/engine/transport.h"
#include "budget/ui/benefits_window.h"
#include "budget/ui/bill_editor.h"
#include "budget/ui/community_window.h"
#include "budget/ui/components_editor.h"
#include "budget/ui/materials_editor.h"
#include "common/numtext.h"
#include "common/translate.h"
#include "qtcommon/about_dialog.h"
#include "qtcommon/main_menus.h"
#include "qtcommon/close_channel.h"
#include "qtcommon/document_history.h"
#include "qtcommon/grid_view.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <functional>
#include <optional>

namespace velmora::budget {

namespace {

// The headers of the catalogue files the suite ships (precios.csv, obras.csv,
// moe.csv, aportes.csv, the component bills) and the funding rows of
// aportes.csv. The files keep them in English; listed here so that the
// translation files hold them, and shown translated by the tables (headers
// in "Table", the funding rows through shown_label).
[[maybe_unused]] const char* const kShippedCatalogueTexts[] = {
    VT_NOOP("Table", "Type"), VT_NOOP("Table", "Unit Price"), VT_NOOP("Table", "Specifications"),
    VT_NOOP("Table", "Percentage"), VT_NOOP("Table", "Labor"), VT_NOOP("Table", "Month"), VT_NOOP("Table", "Year"),
    VT_NOOP("Table", "Diameter"), VT_NOOP("Table", "Weight"), VT_NOOP("Table", "Skilled"),
    VT_NOOP("Table", "Unskilled"), VT_NOOP("Table", "[inches]"), VT_NOOP("Table", "[days/unit]"),
    VT_NOOP("Table", "Component"), VT_NOOP("Table", "Pipes"), VT_NOOP("Table", "Elbows"), VT_NOOP("Table", "Valves"),
    VT_NOOP("Table", "Tees"), VT_NOOP("Table", "File"), VT_NOOP("Table", "Inlet"), VT_NOOP("Table", "Outlet"),
    VT_NOOP("Table", "Benefit"), VT_NOOP("Table", "Days worked per paid day"), VT_NOOP("Table", "Days per month"),
    VT_NOOP("Table", "Days per year"), VT_NOOP("Table", "Share of the year"), VT_NOOP("Table", "Funding"),
    VT_NOOP("Table", "Requested [%]"), VT_NOOP("Table", "Community [%]"), VT_NOOP("Table", "Others [%]"),
    VT_NOOP("Table", "Material"), VT_NOOP("Table", "Quantity"),
    VT_NOOP("Budget", "Skilled labor"), VT_NOOP("Budget", "Unskilled labor"),
    VT_NOOP("Budget", "Construction materials"), VT_NOOP("Budget", "Tools and equipment"),
    VT_NOOP("Budget", "Transport of materials"), VT_NOOP("Budget", "Indirect costs")};

// Colour given to every cell of the rows that highlighted_rows names in a report table.
const QColor kHighlight(166, 202, 240);

// Columns without a width of their own are widened so that headers and
// amounts are not cut; the grid's own widths stay as they are.
void widen(qt::GridView* v, int first_col, int min_width) {
    // Only ever widens, so a column already at or above min_width keeps its width. Example: with
    // first_col 2 and min_width 90, a 60-pixel column becomes 90 and a 120-pixel one is left
    // alone.
    for (int c = first_col; c < v->grid_model()->columnCount(); ++c)
        if (v->columnWidth(c) < min_width) v->setColumnWidth(c, min_width);
}

// The labels a table keeps in English (its file or the exported workbook
// holds them), shown in the user's language: everywhere, or in the cells
// `where` names.
void show_labels(qt::GridView* v, std::function<bool(int col, int row)> where = {}) {
    // The hook runs per cell with its English text. Cells for which where is false get no
    // replacement (nullopt), and an empty where translates every cell.
    v->grid_model()->set_shown_text(
        [where = std::move(where)](int col, int row, const std::string& text) -> std::optional<std::string> {
            if (where && !where(col, row)) return std::nullopt;
            return shown_label(text);
        });
}

// Bold label used as the title above a table.
QLabel* title_label(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

}  // namespace

// Reduces the locale's separators to single ASCII characters, falling back to '.' for decimals and
// ',' for groups. If the group mark then equals the decimal one it becomes a space, so the two
// never coincide. Example: decimal ',' with a non-ASCII group mark gives group ',' at first, which
// clashes, so the group becomes ' '.
Separators user_separators(const QLocale& locale) {
    auto single = [](const QString& s, char fallback) {
        return s.size() == 1 && s.at(0).unicode() < 128 ? s.at(0).toLatin1() : fallback;
    };
    Separators s;
    s.decimal = single(locale.decimalPoint(), '.');
    char group = single(locale.groupSeparator(), ',');
    s.group = group == s.decimal ? ' ' : group;
    return s;
}

// Runs fn and reports any std::exception through the session's messages instead of letting it
// leave the slot. Returns whether fn finished. Exceptions of other types are not caught.
template <class Fn>
bool MainWindow::run(Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        session_.messages->error(e.what());
        return false;
    }
}

MainWindow::MainWindow(Document doc, Session session, QWidget* parent)
    : QMainWindow(parent), doc_(std::move(doc)), session_(std::move(session)) {
    setWindowTitle(kMainCaption);
    new qt::CloseListener(this, kMainCaption);

    // Every command below opens files through the menus' dialogs, which can
    // answer the Open of a recent project.
    menus_ = new qt::MainMenus(this, qt::settings_file_for(doc_.files_dir), session_.messages, session_.dialogs);
    // From here on, every command uses the menus' dialogs instead of the ones the session came
    // with.
    session_.dialogs = menus_->dialogs();
    build_menus();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    top_tabs_ = new QTabWidget(central);
    layout->addWidget(top_tabs_);
    setCentralWidget(central);

    // Start-up before the tables are shown: catalogues, project tables and
    // report headers.
    run([&] {
        // Runs before the tabs are built. If it throws, the message is shown and the tabs are
        // still built over whatever doc_ then holds.
        inicializardatos(doc_, *session_.messages);
        inicializar(doc_);
    });
    build_data_tabs();
    build_report_tabs();
    connect(top_tabs_, &QTabWidget::currentChanged, this, &MainWindow::top_tab_shown);

    // The catalogue windows, once, in their fixed order.
    Messages& messages = *session_.messages;
    community_ = new CommunityWindow(doc_.files_dir, messages, this);
    materials_ = new MaterialsEditor(doc_, messages, this);
    adding_ = new AddingItemsDialog(doc_.files_dir, this);
    wizard_ = new MaterialsWizard(this);
    // The materials editor gets the adding dialog and the wizard it opens.
    materials_->set_dialogs(adding_, wizard_);
    components_ = new ComponentsEditor(doc_, messages, this);
    description_ = new ComponentDescriptionDialog(messages, this);
    // The one description dialog is shared. components_ opens it for Add and Edit,
    // check_component_bills opens it for components it returns, and it passes new components on to
    // bill_editor_.
    components_->set_description_dialog(description_);
    benefits_ = new BenefitsWindow(doc_, messages, this);
    bill_editor_ = new BillEditor(doc_, messages, this);
    description_->set_bill_editor(bill_editor_);
    // The catalogue windows use the same separators as the main tables.
    for (qt::GridView* v : {benefits_->view(), bill_editor_->view(), materials_->view(), components_->view()})
        v->grid_model()->set_separators(doc_.decimal_separator, session_.group_separator);
    about_ = new qt::AboutDialog(
        this, "Budget", "1.0",
        tr("Budget is an application to calculate de costs  of water supply and sanitation projects\nOrvane"));

    // refresh_all runs before build_history, so history_ is still null during this first refresh.
    refresh_all();
    build_history();
}

MainWindow::~MainWindow() = default;

void MainWindow::build_history() {
    // The history reaches the document only through these callbacks: a snapshot of doc_, a restore
    // that redraws every view, the saved flag and the project file. The int passed to restore is
    // not used.
    qt::DocumentHistory::Port port;
    port.snapshot = [this] { return project_snapshot(doc_); };
    port.restore = [this](const Snapshot& state, int) {
        restore_snapshot(doc_, state);
        refresh_all();
    };
    port.set_changed = [this](bool changed) {
        // saved is the inverse of changed, and the Save menu entry and button follow it.
        doc_.saved = !changed;
        update_save_state();
    };
    port.project_file = [this] { return doc_.project_file; };
    history_ = new qt::DocumentHistory(this, recovery::root_for(doc_.files_dir), session_.messages, port);
    menus_->add_undo_redo(history_->undo_action(), history_->redo_action());
}

bool MainWindow::offer_recovery() {
    // The callback opens the chosen copy into doc_, names its project in the menus and redraws.
    // Returning true accepts the copy.
    return history_->offer_recovery([this](const recovery::Copy& copy) {
        open_recovered(doc_, copy.snapshot, copy.project, *session_.messages);
        menus_->set_project(copy.project);
        refresh_all();
        return true;
    });
}

QWidget* MainWindow::about_window() const { return about_; }

void MainWindow::build_menus() {
    // One action per command; the File menu's entries get their standard,
    // translated texts from the menus. The tool bar's "Save" keeps its own
    // button: it is enabled apart from the menu's.
    // Kept by their English texts (what the windows and tests look them up
    // by), shown in the user's language.
    auto command = [&](const char* text, auto slot) {
        // Each action shows tr(text), but actions_ keys it by the English text.
        auto* a = new QAction(tr(text), this);
        connect(a, &QAction::triggered, this, slot);
        actions_[text] = a;
        return a;
    };
    QAction* open = command(QT_TR_NOOP("Open"), &MainWindow::open_project);
    open->setObjectName("Open");
    // The report's export: in the File menu as "Export..." and under Reports.
    QAction* report = command(QT_TR_NOOP("Export Budget Report to Excel"), &MainWindow::export_report);
    menus_->build_file_menu({.new_project = command(QT_TR_NOOP("New"), &MainWindow::new_project),
                             .open = open,
                             .save = command(QT_TR_NOOP("Save"), &MainWindow::save_project),
                             .export_ = report,
                             .exit = command(QT_TR_NOOP("Exit"), &QWidget::close)});
    QMenu* data = menuBar()->addMenu(tr("&Data"));
    data->addAction(command(QT_TR_NOOP("Bill of Materials/labor/services"), &MainWindow::open_materials_editor));
    data->addAction(command(QT_TR_NOOP("Components/works"), &MainWindow::open_components_editor));
    data->addAction(command(QT_TR_NOOP("Bill of quantities per component"), &MainWindow::open_bill_editor));
    data->addAction(command(QT_TR_NOOP("Skilled Labor Costs"), &MainWindow::open_benefits_window));
    QMenu* reports = menuBar()->addMenu(tr("&Reports"));
    reports->addAction(report);
    QAction* help_page = command(QT_TR_NOOP("Budget Help"), [this] {
        qt::open_help_page(session_.help_page, *session_.messages, session_.open_help);
    });
    // setText only changes the shown text, adding a mnemonic. The action stays under its English
    // key in actions_.
    help_page->setText(tr("Budget &Help"));
    QAction* about = command(QT_TR_NOOP("About Budget"), [this] { about_->exec(); });
    about->setText(tr("&About Budget"));
    menus_->build_help_menu(help_page, {about});
    // F5: the report is worked out when its tab is shown.
    menus_->set_calculate(command(QT_TR_NOOP("Report"), [this] {
        // Finds the Reports tab by its translated text. If that tab is already current,
        // setCurrentIndex would not emit currentChanged, so top_tab_shown is called directly to
        // work the report out again.
        for (int i = 0; i < top_tabs_->count(); ++i)
            if (top_tabs_->tabText(i) == tr("Reports")) {
                if (top_tabs_->currentIndex() == i)
                    top_tab_shown(i);
                else
                    top_tabs_->setCurrentIndex(i);
            }
    }));

    QToolBar* bar = addToolBar(tr("Tools"));
    bar->setMovable(false);
    // Keys tool_buttons_ by English text. The Save button is enabled apart from the Save action in
    // update_save_state.
    auto button = [&](const char* text, void (MainWindow::*slot)()) {
        auto* b = new QToolButton(bar);
        b->setText(tr(text));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
        tool_buttons_[text] = b;
    };
    // "Open" is the menu's action on a button.
    auto* open_button = new QToolButton(bar);
    // The button takes the Open action's text and trigger, so the menu and the tool bar share one
    // action.
    open_button->setDefaultAction(open);
    open_button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(open_button);
    tool_buttons_["Open"] = open_button;
    button(QT_TR_NOOP("Save"), &MainWindow::save_project);
    bar->addSeparator();
    button(QT_TR_NOOP("Materials/labor prices and qualities"), &MainWindow::open_materials_editor);
    button(QT_TR_NOOP("Components/works"), &MainWindow::open_components_editor);
    button(QT_TR_NOOP("Bill of quantities per component"), &MainWindow::open_bill_editor);
    button(QT_TR_NOOP("Skilled Labor"), &MainWindow::open_benefits_window);
}

// Every view is registered under its grid's address, where view() and refresh_all find it.
// Separators and header widening are set for each one.
qt::GridView* MainWindow::add_view(Grid& table) {
    auto* v = new qt::GridView(&table, this);
    v->grid_model()->set_separators(doc_.decimal_separator, session_.group_separator);
    // Headers in the user's language may run longer than the widths kept for
    // the English ones: the screen widens such columns.
    v->set_widen_to_fit(qt::GridView::Fit::Headers);
    views_[&table] = v;
    return v;
}

void MainWindow::build_data_tabs() {
    data_tabs_ = new QTabWidget(top_tabs_);
    top_tabs_->addTab(data_tabs_, tr("Initial Data"));

    data_tabs_->addTab(add_view(doc_.SG1), tr("Project ID"));
    data_tabs_->addTab(add_view(doc_.SG2), tr("System Components"));
    qt::GridView* diameters = add_view(doc_.SG3);
    // Sets "-----" as SG3's locked text. Labels are translated only in row 0 and column 1.
    diameters->grid_model()->set_locked_text("-----");
    show_labels(diameters, [](int col, int row) { return row == 0 || col == 1; });
    data_tabs_->addTab(diameters, tr("Diameters"));
    data_tabs_->addTab(add_view(doc_.SG4), tr("Main Pipeline"));
    data_tabs_->addTab(add_view(doc_.SG5), tr("Distribution Network"));

    auto* transport_page = new QWidget(data_tabs_);
    auto* tl = new QHBoxLayout(transport_page);
    auto* left = new QVBoxLayout;
    left->addWidget(title_label(tr("Community contribution"), transport_page));
    qt::GridView* community = add_view(doc_.SG6);
    // SG6 changes only through Modify and the community window, so it gets no cell_edited
    // connection below.
    community->grid_model()->set_read_only(true);
    left->addWidget(community);
    modify_ = new QPushButton(tr("Modify"), transport_page);
    connect(modify_, &QPushButton::clicked, this, &MainWindow::modify_community_list);
    left->addWidget(modify_, 0, Qt::AlignLeft);
    auto* right = new QVBoxLayout;
    right->addWidget(title_label(tr("Transportation"), transport_page));
    qt::GridView* transport = add_view(doc_.SG7);
    // The totals row is computed.
    transport->grid_model()->set_locked_cells([](int, int row) { return row == 7; });
    right->addWidget(transport);
    tl->addLayout(left, 2);
    tl->addLayout(right, 3);
    data_tabs_->addTab(transport_page, tr("Community contribution and Transportation"));

    auto* others_page = new QWidget(data_tabs_);
    auto* ol = new QVBoxLayout(others_page);
    auto* tables = new QHBoxLayout;
    qt::GridView* indirect = add_view(doc_.SG8);
    // The descriptions are the fixed labels of the indirect costs.
    indirect->grid_model()->set_locked_cells([](int col, int) { return col == 0; });
    // Column 0 is both locked and shown translated.
    show_labels(indirect, [](int col, int) { return col == 0; });
    tables->addWidget(indirect, 1);
    // Every report reads the funding percentages again from "aportes.csv":
    // shown here, not edited, so no typed value is lost without a word.
    auto* funding = new QVBoxLayout;
    funding_note_ = new QLabel(
        tr("Funding percentages from the file \"aportes.csv\" of the catalogue folder, read again for every report"),
        others_page);
    funding_note_->setWordWrap(true);
    funding->addWidget(funding_note_);
    qt::GridView* percentages = add_view(doc_.SG9);
    percentages->grid_model()->set_read_only(true);
    show_labels(percentages, [](int col, int) { return col == 0; });
    funding->addWidget(percentages, 1);
    tables->addLayout(funding, 1);
    ol->addLayout(tables, 1);
    auto* others_row = new QHBoxLayout;
    others_row->addWidget(new QLabel(tr("Specify Others:"), others_page));
    others_ = new QLineEdit(others_page);
    others_row->addWidget(others_, 1);
    ol->addLayout(others_row);
    auto* tools_row = new QHBoxLayout;
    tools_row->addWidget(
        new QLabel(tr("The tools cost will be considered as a percentage  of the materials cost as follows:"), others_page));
    tools_ = new QLineEdit(others_page);
    tools_->setMaximumWidth(80);
    tools_row->addWidget(tools_);
    tools_row->addWidget(new QLabel(tr("%"), others_page));
    tools_row->addStretch(1);
    ol->addLayout(tools_row);
    data_tabs_->addTab(others_page, tr("Others"));

    // Only typing reaches these handlers. refresh_all's setText does not emit textEdited, so
    // filling the fields adds no history step.
    connect(others_, &QLineEdit::textEdited, this, [this](const QString& t) {
        doc_.others_description = t.toStdString();
        others_field_edited(doc_);
        update_save_state();
        history_->command_done(tr("Others"), "others");
    });
    connect(tools_, &QLineEdit::textEdited, this, [this](const QString& t) {
        // The text is parsed with the document's decimal separator, the same one refresh_all
        // writes it with.
        doc_.tools_percentage = numtext::from_user_decimal(t.toStdString(), doc_.decimal_separator);
        tools_field_edited(doc_);
        update_save_state();
        history_->command_done(tr("Tools Percentage"), "tools");
    });

    // The edit rules run when a cell's text changed (every key typed into it),
    // not on keys that only move around the table.
    for (Grid* g : {&doc_.SG1, &doc_.SG2, &doc_.SG3, &doc_.SG4, &doc_.SG5, &doc_.SG7, &doc_.SG8}) {
        connect(views_[g], &qt::GridView::cell_edited, this,
                [this, g](int col, int row, const QString&) { table_key_released(*g, col, row); });
    }
    connect(data_tabs_, &QTabWidget::currentChanged, this, &MainWindow::data_tab_shown);
}

void MainWindow::build_report_tabs() {
    auto* page = new QWidget(top_tabs_);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(page);
    export_ = new QPushButton(tr("Export to Excel"), bar);
    connect(export_, &QPushButton::clicked, this, &MainWindow::export_report);
    bar->addWidget(export_);
    layout->addWidget(bar);
    report_tabs_ = new QTabWidget(page);
    layout->addWidget(report_tabs_);
    top_tabs_->addTab(page, tr("Reports"));

    // Each report table is read-only. The listed columns show amounts with two decimals, and
    // columns 1 to 11 are right-aligned.
    auto report_view = [&](Grid& g, std::initializer_list<int> money) {
        qt::GridView* v = add_view(g);
        v->grid_model()->set_read_only(true);
        for (int c : money) v->grid_model()->set_display_format(c, "%.2n");
        for (int c = 1; c < 12; ++c) v->grid_model()->set_right_aligned(c, true);
        show_labels(v);
        // The labels of the report's rows too.
        v->set_widen_to_fit(qt::GridView::Fit::Everything);
        return v;
    };
    report_tabs_->addTab(report_view(doc_.SG11, {3, 4, 6, 7, 9, 10, 11}), tr("Unit prices per component"));

    auto* pipes = new QWidget(report_tabs_);
    auto* pl = new QVBoxLayout(pipes);
    auto* upper = new QWidget(pipes);
    auto* ul = new QVBoxLayout(upper);
    ul->setContentsMargins(0, 0, 0, 0);
    ul->addWidget(title_label(tr("Main Pipeline"), upper));
    ul->addWidget(report_view(doc_.SG12, {3, 4, 6, 7, 9, 10, 11}));
    auto* lower = new QWidget(pipes);
    auto* ll = new QVBoxLayout(lower);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(title_label(tr("Distribution Network"), lower));
    ll->addWidget(report_view(doc_.SG13, {3, 4, 6, 7, 9, 10, 11}));
    // The upper pane always takes half of the tab's height.
    pl->addWidget(upper, 1);
    pl->addWidget(lower, 1);
    report_tabs_->addTab(pipes, tr("Pipelines prices"));

    report_tabs_->addTab(report_view(doc_.SG14, {2, 3, 4}), tr("Budget"));
    report_tabs_->addTab(report_view(doc_.SG15, {1, 2, 3, 4}), tr("Funding"));
    report_tabs_->addTab(report_view(doc_.SG16, {2, 3, 4}), tr("Bill per Component"));
    report_tabs_->addTab(report_view(doc_.SG17, {}), tr("Bill of quantities"));
}

// Returns nullptr for a grid that no view was made for.
qt::GridView* MainWindow::view(const Grid& table) const {
    auto it = views_.find(&table);
    return it == views_.end() ? nullptr : it->second;
}

QAction* MainWindow::action(const QString& text) const {
    auto it = actions_.find(text);
    return it == actions_.end() ? nullptr : it->second;
}

QToolButton* MainWindow::tool_button(const QString& text) const {
    auto it = tool_buttons_.find(text);
    return it == tool_buttons_.end() ? nullptr : it->second;
}

void MainWindow::table_key_released(const Grid& table, int col, int row) {
    // Maps the grid's address back to its ProjectTable. Any grid not listed, SG1 included, maps to
    // SG1.
    ProjectTable which = ProjectTable::SG1;
    if (&table == &doc_.SG2) which = ProjectTable::SG2;
    else if (&table == &doc_.SG3) which = ProjectTable::SG3;
    else if (&table == &doc_.SG4) which = ProjectTable::SG4;
    else if (&table == &doc_.SG5) which = ProjectTable::SG5;
    else if (&table == &doc_.SG7) which = ProjectTable::SG7;
    else if (&table == &doc_.SG8) which = ProjectTable::SG8;
    run([&] { table_edited(doc_, which, col, row); });
    // An SG2 edit redraws the SG3 view and widens its columns from column 2 again. SG7 and SG8 are
    // redrawn so their computed cells show the new values.
    if (which == ProjectTable::SG2) {
        view(doc_.SG3)->refresh();
        widen(view(doc_.SG3), 2, 90);
    }
    if (which == ProjectTable::SG7 || which == ProjectTable::SG8) view(table)->refresh();
    update_save_state();
    // history_ may still be null during construction. The step's key names the table, column and
    // row.
    if (history_)
        history_->command_done(tr("Cell Edit"),
                               QString("%1 %2 %3").arg(static_cast<int>(which)).arg(col).arg(row));
}

void MainWindow::data_tab_shown(int index) {
    // Tabs are told apart by their translated text. Only the transport tab runs a calculation,
    // after which SG7 is redrawn and the history's calculated() is called.
    if (data_tabs_->tabText(index) != tr("Community contribution and Transportation")) return;
    run([&] { transport_tab_shown(doc_); });
    view(doc_.SG7)->refresh();
    if (history_) history_->calculated();
}

void MainWindow::top_tab_shown(int index) {
    // The same holds for the Reports tab: showing it works the report out and redraws all the
    // report tables.
    if (top_tabs_->tabText(index) != tr("Reports")) return;
    run([&] { reports_tab_shown(doc_); });
    refresh_report();
    if (history_) history_->calculated();
}

void MainWindow::refresh_report() {
    // Colours are cleared before the rows from highlighted_rows are set, so rows highlighted by an
    // earlier report do not stay coloured.
    for (Grid* g : {&doc_.SG11, &doc_.SG12, &doc_.SG13, &doc_.SG14, &doc_.SG15, &doc_.SG16, &doc_.SG17}) {
        qt::GridView* v = view(*g);
        v->grid_model()->clear_cell_colors();
        for (int r : highlighted_rows(doc_, *g))
            for (int c = 0; c < g->col_count(); ++c) v->grid_model()->set_cell_color(c, r, kHighlight);
        v->refresh();
        // SG11, SG12 and SG13 keep their own widths. The other report tables get at least 110
        // pixels per column from column 1.
        if (g != &doc_.SG11 && g != &doc_.SG12 && g != &doc_.SG13) widen(v, 1, 110);
    }
}

void MainWindow::update_save_state() {
    // The menu action and the tool button follow separate flags in doc_, so either can be enabled
    // without the other.
    actions_["Save"]->setEnabled(doc_.save_menu_enabled);
    tool_buttons_["Save"]->setEnabled(doc_.save_button_enabled);
}

// Redraws every view and widens the columns again, then copies the two text fields from doc_. Runs
// after a new project, an open, a recovery and an undo or redo.
void MainWindow::refresh_all() {
    for (auto& [grid, v] : views_) v->refresh();
    widen(view(doc_.SG3), 2, 90);
    widen(view(doc_.SG9), 1, 110);
    // The SG9 label column gets at least 180 pixels.
    if (view(doc_.SG9)->columnWidth(0) < 180) view(doc_.SG9)->setColumnWidth(0, 180);
    refresh_report();
    others_->setText(QString::fromStdString(doc_.others_description));
    tools_->setText(QString::fromStdString(numtext::to_user_decimal(doc_.tools_percentage, doc_.decimal_separator)));
    update_save_state();
}

void MainWindow::new_project() {
    bool made = false;
    run([&] { made = new_command(doc_, *session_.dialogs, *session_.messages); });
    // A new project has no file, so the menus get an empty project.
    if (made) menus_->set_project({});
    // The views are redrawn even when the command failed or was cancelled.
    refresh_all();
    if (made) history_->opened();
}

void MainWindow::open_project() {
    bool opened = false;
    run([&] { opened = open_command(doc_, *session_.dialogs, *session_.messages); });
    if (opened) menus_->set_project(doc_.project_file);
    refresh_all();
    // Components matched to a changed works list are a change to save.
    if (opened) history_->opened(doc_.saved);
}

void MainWindow::save_project() {
    bool saved = false;
    run([&] { saved = save_command(doc_, *session_.dialogs); });
    if (saved) menus_->set_project(doc_.project_file);
    update_save_state();
    // Only a completed save tells the history.
    if (saved) history_->saved();
}

void MainWindow::export_report() {
    run([&] { export_command(doc_, *session_.dialogs, *session_.messages); });
    // The report views are redrawn after every export attempt.
    refresh_report();
}

// Index 1 is the Reports tab, the second tab added to top_tabs_.
void MainWindow::catalogue_closed() {
    // A saved catalogue marks the report outdated; the report on screen is
    // rebuilt at once.
    if (top_tabs_->currentIndex() == 1) top_tab_shown(1);
}

void MainWindow::open_materials_editor() {
    materials_->exec();
    catalogue_closed();
    history_->command_done(tr("Bill of Materials"));
}

// The editor's table and changed flag go to close_components_editor once the dialog closes,
// whether by OK or Cancel. Only a true answer clears the flag, so a change not taken stays set for
// the next visit.
void MainWindow::open_components_editor() {
    components_->exec();
    run([&] {
        if (close_components_editor(doc_, components_->table(), components_->changed(), *session_.messages))
            components_->set_changed(false);
    });
    catalogue_closed();
    history_->command_done(tr("Components"));
}

void MainWindow::open_bill_editor() {
    bill_editor_->exec();
    catalogue_closed();
    history_->command_done(tr("Bill of Quantities"));
}

void MainWindow::open_benefits_window() {
    benefits_->exec();
    run([&] { benefits_window_closed(doc_, benefits_->changed()); });
    // Unlike the catalogue editors, this only redraws the report views and does not call
    // catalogue_closed.
    refresh_report();
    history_->command_done(tr("Skilled Labor Costs"));
}

void MainWindow::modify_community_list() {
    // Opens the community window, then applies the list to doc_ and redraws SG6.
    community_->run();
    run([&] { community_list_closed(doc_, *session_.messages); });
    view(doc_.SG6)->refresh();
    update_save_state();
    catalogue_closed();
    history_->command_done(tr("Community List"));
}

void MainWindow::check_component_bills() {
    // Guards against re-entry. The dialogs opened below run their own event loops, in which
    // another activation could start a second check.
    if (checking_bills_) return;
    checking_bills_ = true;
    std::vector<int> enter;
    // If the check throws, enter stays empty and no dialog opens.
    run([&] { enter = budget::check_component_bills(doc_, *session_.messages); });
    for (int i : enter) {
        size_t k = static_cast<size_t>(i);
        // Each index k picks one component from doc_'s parallel arrays, whose entries fill
        // ComponentFields in member order. The description dialog then opens each one as a new
        // component, one after another.
        ComponentFields f{doc_.obra[k], doc_.ne[k],  doc_.ns[k],  doc_.nee[k],     doc_.nes[k],
                          doc_.nve[k],  doc_.nvs[k], doc_.ntee[k], doc_.archivo[k], doc_.unidad[k]};
        description_->open_component(f, true);
    }
    checking_bills_ = false;
    if (history_) history_->command_done(tr("Component Bills"));
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A check starts only on an activation of this window, and only when the session switches the
    // check on.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !session_.check_bills_on_activation) return;
    // The check's own question boxes give the activation back as they close;
    // that return is not a new activation, or a missing file would be asked
    // about again without end.
    if (last_check_.isValid() && last_check_.elapsed() < 500) return;
    // Deferred until the activation has been handled. By then a modal window may have opened or
    // the window may have lost focus, so both are tested again. The 500 ms window counts from the
    // end of the check.
    QTimer::singleShot(0, this, [this] {
        if (!isActiveWindow() || QApplication::activeModalWidget()) return;
        check_component_bills();
        last_check_.start();
    });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    bool may_close = false;
    // close_command decides, using the session's dialogs and messages. The history is told of the
    // close only when it goes ahead.
    run([&] { may_close = close_command(doc_, *session_.dialogs, *session_.messages); });
    update_save_state();
    if (may_close) {
        history_->closing();
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace velmora::budget
