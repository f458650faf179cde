#include "tosquin/ui/main_window.h"

#include "common/errors.h"
#include "common/numtext.h"
#include "qtcommon/about_dialog.h"
#include "qtcommon/document_history.h"
#include "qtcommon/main_menus.h"
#include "qtcommon/page_printer.h"
#include "qtcommon/print_dialog.h"
#include "qtcommon/qt_canvas.h"
#include "qtcommon/qt_ports.h"
#include "tosquin/engine/design.h"
#include "tosquin/engine/epanet_export.h"
#include "tosquin/engine/graph.h"
#include "tosquin/engine/predetermined.h"
#include "tosquin/engine/profile.h"
#include "tosquin/engine/project_files.h"
#include "tosquin/engine/reference_files.h"
#include "tosquin/engine/sheet_output.h"
#include "tosquin/engine/survey.h"
#include "tosquin/ui/dialogs.h"
#include "tosquin/ui/graph_widget.h"
#include "tosquin/ui/guarded.h"
#include "tosquin/ui/symbols.h"

#include <QAction>
#include <QCoreApplication>
#include <QBoxLayout>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>

namespace velmora::tosquin::ui {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Stretch rows (a number greater than 0 in column 1) right-aligned on one
// line; section rows as ordinary text.
class SheetDelegate : public QStyledItemDelegate {
public:
    SheetDelegate(const Grid& sheet, QObject* parent) : QStyledItemDelegate(parent), sheet_(sheet) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const int row = index.row();
        const bool stretch = row >= 1 && row < sheet_.row_count() && numtext::read_lenient(sheet_(1, row)) > 0;
        option->displayAlignment = (stretch ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }

private:
    const Grid& sheet_;
};

// The three row buttons under the station table: "Delete" in the middle,
// "Insert" 160 pixels to its left and "Add" 160 pixels to its right.
class RowButtons : public QWidget {
public:
    explicit RowButtons(QWidget* parent) : QWidget(parent) {
        // Named by the English caption, shown in the user's language.
        for (const char* caption : {QT_TRANSLATE_NOOP("velmora::tosquin::ui::MainWindow", "Insert"),
                                    QT_TRANSLATE_NOOP("velmora::tosquin::ui::MainWindow", "Delete"),
                                    QT_TRANSLATE_NOOP("velmora::tosquin::ui::MainWindow", "Add")}) {
            auto* b = new QPushButton(QCoreApplication::translate("velmora::tosquin::ui::MainWindow", caption), this);
            b->setObjectName(caption);
            b->resize(100, 28);
            buttons_.push_back(b);
        }
        setMinimumHeight(36);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        const int centre = width() / 2;
        for (int i = 0; i < 3; ++i) {
            QPushButton* b = buttons_[static_cast<size_t>(i)];
            b->move(centre + (i - 1) * 160 - b->width() / 2, 4);
        }
    }

private:
    std::vector<QPushButton*> buttons_;
};

Key key_kind(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return Key::Digit;
    switch (key) {
        case Qt::Key_Period: return Key::Dot;
        case Qt::Key_Backspace: return Key::Backspace;
        // Arrows, and the keys that move or end an edit or only modify
        // another key, leave the cell as it is.
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock: return Key::Arrow;
        default: return Key::Other;
    }
}

// An editor open on the current cell shows what the command left there.
void sync_editor(qt::GridView* view) {
    auto* editor = qobject_cast<QLineEdit*>(view->focusWidget());
    if (!editor || !view->isAncestorOf(editor)) return;
    const QString text = QString::fromStdString(view->grid()->cell(view->current_col(), view->current_row()));
    if (editor->text() != text) editor->setText(text);
}

bool paste_chord(int key) {
    return key == Qt::Key_V && (QApplication::keyboardModifiers() & Qt::ControlModifier);
}

}  // namespace

MainWindow::MainWindow(const Folders& folders, std::filesystem::path help_file, Ports ports, QWidget* parent)
    : QMainWindow(parent),
      own_messages_(ports.messages ? nullptr : std::make_unique<qt::QtMessages>(this, "Tosquin")),
      own_dialogs_(ports.dialogs ? nullptr : std::make_unique<qt::QtFileDialogs>(this)),
      own_clipboard_(ports.clipboard ? nullptr : std::make_unique<qt::QtClipboard>()),
      menus_(new qt::MainMenus(this, qt::settings_file_for(folders.database_dir(Program::Tosquin)), ports.messages ? ports.messages : own_messages_.get(),
                               ports.dialogs ? ports.dialogs : own_dialogs_.get())),
      messages_(ports.messages ? *ports.messages : *own_messages_),
      dialogs_(*menus_->dialogs()),
      clipboard_(ports.clipboard ? *ports.clipboard : *own_clipboard_),
      help_file_(std::move(help_file)),
      open_url_([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    setWindowTitle(kCaption);
    doc_.carpetadatos = folders.database_dir(Program::Tosquin);
    doc_.carpetaproyectos = folders.projects_dir(Program::Tosquin);

    tabs_ = new QTabWidget(this);
    tabs_->addTab(build_graph_tab(), tr("Main Pipeline"));
    tabs_->addTab(build_sheet_tab(), tr("Spreadsheet"));
    tabs_->addTab(build_data_tab(), tr("Data"));
    setCentralWidget(tabs_);
    build_menus();

    // The dialogs, once, in the program's order.
    catalogue_ = new CatalogueDialog(doc_, messages_, this);
    working_pressure_ = new WorkingPressureDialog(this);
    predetermined_diameters_ = new PredeterminedDiametersDialog(doc_, messages_, this);
    predetermined_sections_ = new PredeterminedSectionsDialog(doc_, messages_, this);
    print_dialog_ = new qt::PrintDialog(this, tr("Graph"));
    options_ = new OptionsDialog(doc_, messages_, *working_pressure_, this);
    about_ = new qt::AboutDialog(this, "Tosquin", "1.0",
                                 tr("Tosquin is a simulator to design main pipelines<br><br>Orvane"));
    if (auto* box = qobject_cast<QBoxLayout*>(about_->layout())) {
        auto* picture = new QLabel(about_);
        picture->setPixmap(about_picture());
        box->insertWidget(0, picture, 0, Qt::AlignHCenter);
    }

    // Start-up: the reference files, then the empty project on the "Data" tab.
    activated();
    guarded(messages_, [&] { nuevoproyecto(doc_); });
    tabs_->setCurrentIndex(kData);
    connect(tabs_, &QTabWidget::currentChanged, this, &MainWindow::tab_changed);
    refresh_all();
    resize(1200, 800);
    build_history(folders);
}

MainWindow::~MainWindow() = default;

void MainWindow::build_history(const Folders& folders) {
    qt::DocumentHistory::Port port;
    port.snapshot = [this] { return project_snapshot(doc_); };
    port.restore = [this](const Snapshot& state, int) {
        // A state of this session was designed before: its warnings were
        // seen then.
        ScriptedMessages quiet;
        std::exception_ptr error;
        graph_->render([&](Canvas& c) {
            try {
                restore_snapshot(doc_, state, quiet, c);
            } catch (...) {
                error = std::current_exception();
                return false;
            }
            return doc_.graph.present;
        });
        refresh_all();
        if (error) std::rethrow_exception(error);
    };
    port.set_changed = [this](bool changed) { doc_.cambios = changed; };
    port.project_file = [this] { return doc_.has_file ? doc_.archivoproyecto : std::filesystem::path(); };
    port.project_name = [this] { return q(doc_.Edit1); };
    history_ = new qt::DocumentHistory(this, recovery::root_for(folders.database_dir(Program::Tosquin)), &messages_,
                                       port);
    menus_->add_undo_redo(history_->undo_action(), history_->redo_action());
}

bool MainWindow::offer_recovery() {
    return history_->offer_recovery([this](const recovery::Copy& copy) {
        bool opened = false;
        // The copy's state was designed before the power went: its warnings
        // were seen then. A copy that does not read is named in an error.
        ScriptedMessages quiet;
        graph_->render([&](Canvas& c) {
            opened = guarded(messages_, [&] { open_recovered(doc_, copy.snapshot, copy.project, quiet, c); });
            return opened && doc_.graph.present;
        });
        if (!opened) {
            refresh_all();
            return false;
        }
        menus_->set_project(copy.project);
        select_tab(doc_.graph.present ? kMainPipeline : kData);
        return true;
    });
}

void MainWindow::command_done(const QString& label, const QString& merge_key) {
    if (history_) history_->command_done(label, merge_key);
}

void MainWindow::graph_edited(int tool) {
    QString label;
    switch (static_cast<EditMode>(tool)) {
        case EditMode::Erase: label = tr("Erase"); break;
        case EditMode::SetBox: label = tr("Break Pressure Box"); break;
        case EditMode::SetAirValve: label = tr("Air Valve"); break;
        case EditMode::SetWashoutValve: label = tr("Washout Valve"); break;
        case EditMode::MoveBox: label = tr("Move BPB"); break;
        default: label = tr("Graph Edit"); break;
    }
    command_done(label);
}

QWidget* MainWindow::build_graph_tab() {
    auto* page = new QWidget(this);
    graph_tools_ = new QToolBar(page);
    graph_tools_->setIconSize(QSize(24, 24));
    // Named by the English hint, shown in the user's language.
    auto add = [&](const char* hint, const QIcon& icon, auto slot) {
        QAction* a = graph_tools_->addAction(icon, tr(hint));
        a->setObjectName(hint);
        a->setToolTip(tr(hint));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(QT_TR_NOOP("Exit from the current project"), style()->standardIcon(QStyle::SP_DialogCloseButton),
        [this] { exit_project(); });
    add(QT_TR_NOOP("Restart the design"), style()->standardIcon(QStyle::SP_BrowserReload), [this] { restart(); });
    auto mode = [&](const char* hint, GraphCursor cursor, EditMode m) {
        add(hint, QIcon(cursor_pixmap(cursor)), [this, m] { graph_->set_mode(m); });
    };
    mode(QT_TR_NOOP("Erase"), GraphCursor::Erase, EditMode::Erase);
    mode(QT_TR_NOOP("Arrow cursor"), GraphCursor::Arrow, EditMode::None);
    mode(QT_TR_NOOP("Set break pressure boxes"), GraphCursor::SetBox, EditMode::SetBox);
    mode(QT_TR_NOOP("Set air valve"), GraphCursor::SetAirValve, EditMode::SetAirValve);
    mode(QT_TR_NOOP("Set washout valve"), GraphCursor::SetWashoutValve, EditMode::SetWashoutValve);
    mode(QT_TR_NOOP("Move BPB"), GraphCursor::MoveBox, EditMode::MoveBox);
    add(QT_TR_NOOP("Insert Diameter"), QIcon(), [this] { insert_diameter(); });
    add(QT_TR_NOOP("Insert type of pipes"), QIcon(), [this] { insert_type_of_pipes(); });
    graph_tools_->addSeparator();
    graph_tools_->addWidget(new QLabel(tr("X axis in Pixels="), page));
    width_ = new QSpinBox(page);
    width_->setRange(100, 3000);
    width_->setSingleStep(10);
    width_->setValue(doc_.graph.width);
    graph_tools_->addWidget(width_);
    connect(width_, &QSpinBox::valueChanged, this, [this](int w) {
        doc_.graph.width = std::min(w, 3000);
        if (doc_.graph.present) graph_->redraw(false);
        else graph_->resize(doc_.graph.width, doc_.graph.height);
    });

    graph_ = new GraphWidget(doc_, editor_, messages_);
    scroll_ = new QScrollArea(page);
    scroll_->setWidget(graph_);
    scroll_->setBackgroundRole(QPalette::Base);
    scroll_->viewport()->installEventFilter(this);
    connect(graph_, &GraphWidget::changed, this, [this] {
        refresh_panels();
        refresh_commands();
    });
    connect(graph_, &GraphWidget::edited, this, &MainWindow::graph_edited);

    auto* status = new QFrame(page);
    auto* sl = new QHBoxLayout(status);
    sl->setContentsMargins(0, 0, 0, 0);
    for (size_t i = 0; i < panels_.size(); ++i) {
        panels_[i] = new QLabel(status);
        panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels_[i]->setMinimumWidth(200);
        sl->addWidget(panels_[i], i == 3 ? 1 : 0);
    }
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(graph_tools_);
    layout->addWidget(scroll_, 1);
    layout->addWidget(status);
    return page;
}

QWidget* MainWindow::build_sheet_tab() {
    for (int c = 0; c < doc_.StringGrid1.col_count(); ++c)
        doc_.StringGrid1.set_col_width(c, c < 2 ? 86 : c == 8 || c == 9 ? 100 : 78);
    sheet_ = new qt::GridView(&doc_.StringGrid1, this);
    sheet_->grid_model()->set_read_only(true);
    // Results only: no key opens an editor on them.
    sheet_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sheet_->grid_model()->set_table_display(sheet_display());
    sheet_->set_widen_to_fit(qt::GridView::Fit::Everything);
    sheet_->setItemDelegate(new SheetDelegate(doc_.StringGrid1, sheet_));
    show_translated(sheet_, true);
    sheet_->setWordWrap(false);
    return sheet_;
}

QWidget* MainWindow::build_data_tab() {
    auto* page = new QWidget(this);
    auto* panel = new QFrame(page);
    panel->setFrameStyle(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel);
    struct Field {
        int slot;
        const char* caption;
        int row, col;
    } fields[] = {
        {1, QT_TR_NOOP("Project="), 0, 0},
        {2, QT_TR_NOOP("# of Stations="), 1, 0},
        {3, QT_TR_NOOP("Q [L/S] ="), 2, 0},
        {4, QT_TR_NOOP("Residual Pressure at BPB  [m]="), 3, 0},
        {6, QT_TR_NOOP("Initial Elevation [M]="), 0, 2},
        {5, QT_TR_NOOP("Length factor="), 1, 2},
        {7, QT_TR_NOOP("Initial accumulated distance="), 2, 2},
    };
    for (const auto& f : fields) {
        auto* e = new QLineEdit(panel);
        e->setObjectName(QString("Edit%1").arg(f.slot));
        edits_[static_cast<size_t>(f.slot)] = e;
        grid->addWidget(new QLabel(tr(f.caption), panel), f.row, f.col);
        grid->addWidget(e, f.row, f.col + 1);
    }
    edits_[1]->setMinimumWidth(260);
    profile_ = new QRadioButton(tr("Profile Data"), panel);
    survey_mode_ = new QRadioButton(tr("Survey Book"), panel);
    profile_->setChecked(true);
    grid->addWidget(profile_, 3, 2);
    grid->addWidget(survey_mode_, 3, 3);
    grid->setColumnStretch(4, 1);

    auto edited = [this](int slot, const QString& text) {
        const std::string t = text.toStdString();
        switch (slot) {
            case 1: doc_.Edit1 = t; break;
            case 2: doc_.Edit2 = t; break;
            case 3: doc_.Edit3 = t; break;
            case 4: doc_.Edit4 = t; break;
            case 5: doc_.LFE = t; break;
            case 6: doc_.Edit6 = t; break;
            case 7: doc_.Edit7 = t; break;
        }
        if (slot <= 4) doc_.cambios = true;
        if (slot >= 2 && slot <= 4) doc_.recalcular = true;
        static const char* const labels[] = {"",          QT_TR_NOOP("Project"),           QT_TR_NOOP("Number of Stations"),
                                             QT_TR_NOOP("Flow"), QT_TR_NOOP("Residual Pressure"), QT_TR_NOOP("Length Factor"),
                                             QT_TR_NOOP("Initial Elevation"), QT_TR_NOOP("Initial Accumulated Distance")};
        command_done(tr(labels[slot]), QString("field %1").arg(slot));
    };
    for (int slot : {1, 2, 3, 4, 5, 6, 7})
        connect(edits_[static_cast<size_t>(slot)], &QLineEdit::textEdited, this,
                [edited, slot](const QString& t) { edited(slot, t); });

    for (int c = 0; c < 3; ++c) doc_.SG2.set_col_width(c, c == 0 ? 60 : 120);
    sg2_ = new qt::GridView(&doc_.SG2, page);
    sg3_ = new qt::GridView(&doc_.SG3, page);
    show_translated(sg2_);
    show_translated(sg3_);
    tables_ = new QStackedWidget(page);
    tables_->addWidget(sg2_);
    tables_->addWidget(sg3_);
    row_buttons_ = new RowButtons(page);

    connect(sg2_, &qt::GridView::key_pressed, this, [this](int, int, int) { doc_.cambios = true; });
    // A station typed after the profile was prepared is taken again before
    // the next design or save.
    connect(sg2_, &qt::GridView::cell_edited, this, [this](int col, int row, const QString&) {
        stations_edited(doc_);
        command_done(tr("Cell Edit"), QString("stations %1 %2").arg(col).arg(row));
    });
    connect(sg2_, &qt::GridView::key_released, this, [this](int key, int col, int row) {
        if (paste_chord(key)) {
            paste_stations();
            return;
        }
        station_key_released(doc_, key_kind(key), col, row);
        sync_editor(sg2_);
        sg2_->refresh();
        command_done(tr("Cell Edit"), QString("stations %1 %2").arg(col).arg(row));
    });
    connect(sg3_, &qt::GridView::key_released, this, [this](int key, int col, int row) {
        if (paste_chord(key)) {
            paste_survey_book();
            return;
        }
        survey_key_released(doc_, key_kind(key), col, row);
        sync_editor(sg3_);
        refresh_all();
        command_done(tr("Cell Edit"), QString("survey %1 %2").arg(col).arg(row));
    });
    connect(sg2_, &qt::GridView::context_menu_requested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        menu.addAction(tr("Paste"), this, &MainWindow::paste_stations);
        menu.exec(pos);
    });
    connect(sg3_, &qt::GridView::context_menu_requested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        menu.addAction(tr("Paste"), this, &MainWindow::paste_survey_book);
        menu.exec(pos);
    });
    connect(profile_, &QRadioButton::toggled, this, [this](bool on) {
        set_input_mode(doc_, on ? InputMode::ProfileData : InputMode::SurveyBook);
        refresh_all();
        command_done(tr("Input Mode"));
    });
    connect(row_button("Insert"), &QPushButton::clicked, this, [this] {
        insert_station(doc_, sg2_->current_row());
        refresh_all();
        command_done(tr("Insert Station"));
    });
    connect(row_button("Delete"), &QPushButton::clicked, this, [this] {
        delete_station(doc_, sg2_->current_row());
        refresh_all();
        command_done(tr("Delete Station"));
    });
    connect(row_button("Add"), &QPushButton::clicked, this, [this] {
        add_station(doc_);
        refresh_all();
        command_done(tr("Add Station"));
    });

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(panel);
    layout->addWidget(tables_, 1);
    layout->addWidget(row_buttons_);
    return page;
}

void MainWindow::build_menus() {
    // One action per command: the menu entry, the tool bar button and the
    // shortcut are the same action (the File menu's entries get their
    // standard, translated texts from the menus); the button keeps its own hint.
    auto command = [&](const QString& name, const QString& text, auto slot) {
        auto* a = new QAction(text, this);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    auto with_icon = [this](QAction* a, const QString& hint, QStyle::StandardPixmap icon) {
        a->setIcon(style()->standardIcon(icon));
        a->setToolTip(hint);
        return a;
    };
    QAction* open = with_icon(command("Open", tr("Open"), [this] { open_project(); }), tr("Open a file"),
                              QStyle::SP_DialogOpenButton);
    QAction* save = with_icon(command("Save", tr("Save"), [this] { save_project(); }), tr("Save as \"QTX\" file"),
                              QStyle::SP_DialogSaveButton);
    // The same icons as the other designers' print and catalogue buttons.
    QAction* diameters = with_icon(command("Diameters", tr("Diameters"),
                                           [this] {
                                               catalogue_->open_window();
                                               activated();
                                           }),
                                   tr("Diameters"), QStyle::SP_FileDialogListView);
    QAction* print = with_icon(command("Print", tr("Print"), [this] { print_command(); }),
                               tr("Print Graph and Spreadsheet"), QStyle::SP_FileDialogDetailedView);
    QAction* excel =
        with_icon(command("Export to Excel", tr("Export"),
                          [this] { guarded(messages_, [&] { export_sheet(doc_, dialogs_, messages_); }); }),
                  tr("Export to Excel"), QStyle::SP_FileDialogContentsView);

    auto* sheet = new QMenu(tr("Save Spreadsheet As"), this);
    sheet->menuAction()->setObjectName("Save Spreadsheet As");
    // "Excel" is the export's own command.
    QAction* sheet_excel = sheet->addAction(tr("Excel"), excel, &QAction::trigger);
    sheet_excel->setObjectName("Excel");
    sheet->addAction(command("CSV", tr("CSV"), [this] { guarded(messages_, [&] { save_sheet_csv(doc_, dialogs_, messages_); }); }));
    // The save question is asked once, by the closing window.
    menus_->build_file_menu(
        {.new_project = command("New", tr("New"), [this] { new_project_command(); }),
         .open = open,
         .save = save,
         .save_as = command("Save As", tr("Save As"), [this] { save_project_as(); }),
         .print = print,
         .export_ = excel,
         .more = {sheet->menuAction(),
                  command("Export to EPANET (*.inp)", tr("Export to EPANET (*.inp)"),
                          [this] { guarded(messages_, [&] { export_epanet_command(doc_, dialogs_, messages_); }); }),
                  nullptr, diameters},
         .exit = command("Exit", tr("Exit"), [this] { close(); })});
    QMenu* settings = menuBar()->addMenu(tr("&Settings"));
    settings->addAction(command("Options", tr("&Options"), [this] {
        options_->open_window();
        activated();
    }));
    QMenu* insert = menuBar()->addMenu(tr("&Insert"));
    insert->addAction(command("Diameter", tr("&Diameter"), [this] { insert_diameter(); }));
    insert->addAction(command("Piping Type", tr("&Piping Type"), [this] { insert_type_of_pipes(); }));
    menus_->build_help_menu(command("Tosquin Help", tr("Tosquin &Help"),
                                    [this] {
                                        qt::open_help_page(help_file_, messages_, [this](const QString& file) {
                                            return open_url_ && open_url_(QUrl::fromLocalFile(file));
                                        });
                                    }),
                            {command("About Tosquin", tr("&About Tosquin"), [this] { about_->exec(); })});

    // F5: the design is made when "Main Pipeline" is shown (the tab's own
    // checks first); on that tab the line is drawn and designed again.
    menus_->set_calculate(command("Design", tr("Design"), [this] {
        if (tabs_->currentIndex() != kMainPipeline)
            tabs_->setCurrentIndex(kMainPipeline);
        else if (doc_.graph.present)
            graph_->redraw(false);
    }));

    QToolBar* tools = addToolBar(tr("Tools"));
    tools->setObjectName("tools");
    tools->setMovable(false);
    for (QAction* a : {open, save, diameters, print, excel}) tools->addAction(a);
}

QLineEdit* MainWindow::edit(int n) const {
    if (n == 5) return edits_[5];
    return n >= 1 && n <= 7 ? edits_[static_cast<size_t>(n)] : nullptr;
}

QPushButton* MainWindow::row_button(const QString& caption) const {
    return row_buttons_->findChild<QPushButton*>(caption);
}

QAction* MainWindow::action(const QString& name) const { return findChild<QAction*>(name); }

void MainWindow::activated() {
    guarded(messages_, [&] { leerarchivos(doc_); });
    // The reference files are no edit of the user's.
    if (history_) history_->calculated();
}

void MainWindow::refresh_all() {
    auto set = [](QLineEdit* e, const std::string& t) {
        if (e->text().toStdString() != t) e->setText(q(t));
    };
    set(edits_[1], doc_.Edit1);
    set(edits_[2], doc_.Edit2);
    set(edits_[3], doc_.Edit3);
    set(edits_[4], doc_.Edit4);
    set(edits_[5], doc_.LFE);
    set(edits_[6], doc_.Edit6);
    set(edits_[7], doc_.Edit7);
    const bool profile = doc_.input_mode == InputMode::ProfileData;
    {
        QSignalBlocker block(profile_);
        profile_->setChecked(profile);
        survey_mode_->setChecked(!profile);
    }
    tables_->setCurrentIndex(profile ? 0 : 1);
    row_buttons_->setVisible(profile);
    sg2_->refresh();
    sg3_->refresh();
    sheet_->refresh();
    if (!doc_.graph.present) graph_->clear_picture();
    refresh_panels();
    refresh_commands();
}

void MainWindow::refresh_panels() {
    for (size_t i = 0; i < panels_.size(); ++i) panels_[i]->setText(q(doc_.status_panels[i]));
}

void MainWindow::refresh_commands() {
    const CommandState& c = doc_.commands;
    const bool tools = c.design_tools && doc_.graph.present;
    auto enable = [this](const QString& name, bool on) {
        if (QAction* a = action(name)) a->setEnabled(on);
    };
    enable("Open", c.open);
    enable("Save", c.save);
    // A new project is saved through "Save As" once its profile is drawn.
    enable("Save As", c.save_as || tools);
    enable("Save Spreadsheet As", c.export_sheet);
    enable("Excel", c.export_sheet);
    enable("CSV", c.export_sheet);
    enable("Export to Excel", c.export_sheet);
    enable("New", c.new_project);
    for (const char* name : {"Arrow cursor", "Exit from the current project", "Erase", "Set break pressure boxes",
                             "Set air valve", "Set washout valve", "Insert Diameter", "Insert type of pipes",
                             "Restart the design", "Diameter", "Piping Type", "Print"})
        enable(name, tools);
    enable("Move BPB", tools && doc_.nsecciones >= 1);
    if (current_tab_ == kData) enable("Set break pressure boxes", false);
}

void MainWindow::select_tab(int index) {
    switching_ = true;
    tabs_->setCurrentIndex(index);
    switching_ = false;
    current_tab_ = index;
    tab_shown(index);
}

void MainWindow::tab_changed(int index) {
    if (switching_) return;
    const int from = current_tab_;
    const bool unprepared = doc_.disenado == 0;
    bool ok = false;
    guarded(messages_, [&] { ok = leave_tab(doc_, messages_); });
    if (!ok) {
        switching_ = true;
        tabs_->setCurrentIndex(from);
        switching_ = false;
        refresh_all();
        if (history_) history_->calculated();
        return;
    }
    if (unprepared && doc_.disenado != 0) {
        // A profile prepared now: "Main Pipeline" shows it drawn and designed.
        doc_.recalcular = true;
        select_tab(kMainPipeline);
        return;
    }
    current_tab_ = index;
    tab_shown(index);
}

void MainWindow::tab_shown(int index) {
    if (index == kMainPipeline && doc_.recalcular) {
        viewport_resized();
        graph_->render([&](Canvas& c) {
            bool drawn = false;
            guarded(messages_, [&] { drawn = show_main_pipeline(doc_, messages_, c); });
            return drawn;
        });
    } else if (index == kData) {
        show_data_tab(doc_);
    }
    refresh_all();
    // Preparing and designing the profile are no steps.
    if (history_) history_->calculated();
}

void MainWindow::viewport_resized() {
    const QSize size = scroll_->viewport()->size();
    doc_.graph.height = std::max(300, size.height() - 4);
    const int minimum = std::min(3000, (size.width() / 10 + 1) * 10);
    width_->setMinimum(std::max(100, std::min(minimum, 3000)));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) {
        const int height = doc_.graph.height;
        const int width = doc_.graph.width;
        QSignalBlocker block(width_);
        viewport_resized();
        doc_.graph.width = width_->value();
        if (doc_.graph.present && (height != doc_.graph.height || width != doc_.graph.width)) graph_->redraw(false);
        else graph_->resize(doc_.graph.width, doc_.graph.height);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::paste_stations() {
    const auto block = sg2_->selection_block();
    paste_profile(doc_, messages_, clipboard_.text(), block.left, block.top);
    doc_.cambios = true;
    refresh_all();
    command_done(tr("Paste"));
}

void MainWindow::paste_survey_book() {
    const auto block = sg3_->selection_block();
    const paste::Result pasted = paste_survey(doc_, clipboard_.text(), block.left, block.top);
    if (!pasted.complete()) messages_.notice(paste::not_held_message(pasted, kSurveyBookRows));
    doc_.cambios = true;
    refresh_all();
    command_done(tr("Paste"));
}

void MainWindow::open_project() {
    bool opened = false;
    graph_->render([&](Canvas& c) {
        guarded(messages_, [&] { opened = open_command(doc_, dialogs_, messages_, c); });
        return opened;
    });
    if (opened) {
        menus_->set_project(doc_.archivoproyecto);
        select_tab(kMainPipeline);
    }
    refresh_all();
    if (opened) history_->opened();
}

void MainWindow::save_project() {
    bool saved = false;
    guarded(messages_, [&] { saved = tosquin::save_project(doc_, dialogs_); });
    if (saved) menus_->set_project(doc_.archivoproyecto);
    refresh_all();
    if (saved) history_->saved();
}

void MainWindow::save_project_as() {
    bool saved = false;
    guarded(messages_, [&] { saved = tosquin::save_as(doc_, dialogs_); });
    if (saved) menus_->set_project(doc_.archivoproyecto);
    refresh_all();
    if (saved) history_->saved();
}

void MainWindow::new_project_command() {
    bool reset = false;
    guarded(messages_, [&] { reset = new_project(doc_, messages_, dialogs_); });
    if (!reset) {
        refresh_all();
        return;
    }
    menus_->set_project({});
    graph_->clear_picture();
    select_tab(kData);
    history_->opened();
}

void MainWindow::exit_project() {
    bool reset = false;
    guarded(messages_, [&] { reset = exit_current_project(doc_, messages_, dialogs_); });
    if (!reset) {
        refresh_all();
        return;
    }
    menus_->set_project({});
    graph_->clear_picture();
    select_tab(kData);
    history_->opened();
}

void MainWindow::restart() {
    GraphEdit edit = restart_design(doc_, messages_);
    if (edit.redraw) graph_->redraw(edit.warn);
    refresh_all();
    command_done(tr("Restart the Design"));
}

void MainWindow::insert_diameter() {
    predetermined_diameters_->prepare();
    predetermined_diameters_->exec();
    redesign_after_dialog();
    activated();
    refresh_all();
    command_done(tr("Insert Diameter"));
}

void MainWindow::insert_type_of_pipes() {
    predetermined_sections_->prepare();
    predetermined_sections_->exec();
    redesign_after_dialog();
    activated();
    refresh_all();
    command_done(tr("Insert Type of Pipes"));
}

void MainWindow::redesign_after_dialog() {
    graph_->render([&](Canvas& c) {
        bool drawn = false;
        guarded(messages_, [&] { drawn = after_predetermined_dialog(doc_, messages_, c); });
        return drawn;
    });
}

void MainWindow::print_command() {
    if (!print_dialog_->ask()) return;
    print_to(*print_dialog_->printer(), print_dialog_->prints_graph(), print_dialog_->prints_table());
}

void MainWindow::print_to(QPrinter& printer, bool graph, bool sheet) {
    if (!graph && !sheet) return;
    printer.setDocName(QString::fromStdString(doc_.archivoproyecto.string()));
    guarded(messages_, [&] {
        PrintRequest request;
        request.graph = graph;
        request.sheet = sheet;
        Printout printout = sheet_printout(doc_, request);
        if (printout.empty()) return;
        if (qt::print_printout(printer, printout) == 0) messages_.error(tr("The printer could not be started.").toStdString());
    });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A cancelled or failed save keeps the window open.
    bool may_close = false;
    guarded(messages_, [&] { may_close = window_closing(doc_, messages_, dialogs_); });
    if (may_close) {
        history_->closing();
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace velmora::tosquin::ui
