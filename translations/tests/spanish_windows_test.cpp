// The programs' windows under LANGUAGE=es: the language is chosen and loaded
// the way every program's main() does it, the windows show their texts in
// Spanish, and the main windows keep the captions the launcher finds them by.
// Each window is grabbed to PNG (build/screenshots/es_*.png) to look at.
#include "common/canvas.h"
#include "common/errors.h"
#include "common/folders.h"
#include "common/printout.h"
#include "common/ports.h"
#include "common/provision.h"
#include "common/textfile.h"
#include "common/translate.h"
#include "budget/ui/benefits_window.h"
#include "budget/ui/components_editor.h"
#include "budget/engine/project.h"
#include "budget/engine/report_export.h"
#include "budget/ui/main_window.h"
#include "budget/ui/materials_editor.h"
#include "kelvaro/engine/design.h"
#include "kelvaro/engine/least_cost.h"
#include "kelvaro/engine/results_print.h"
#include "kelvaro/ui/diameters_window.h"
#include "kelvaro/ui/main_window.h"
#include "kelvaro/ui/options_window.h"
#include "marulet/engine/calculation.h"
#include "marulet/engine/project_files.h"
#include "marulet/engine/reference_files.h"
#include "marulet/engine/results_print.h"
#include "marulet/ui/diameters_window.h"
#include "marulet/ui/main_window.h"
#include "marulet/ui/options_window.h"
#include "marulet/ui/profile_view.h"
#include "quenby/ui/quenby_window.h"
#include "tosquin/ui/dialogs.h"
#include "tosquin/engine/profile.h"
#include "tosquin/engine/sheet_output.h"
#include "tosquin/ui/main_window.h"
#include "launcher/engine/updater.h"
#include "launcher/ui/launcher_window.h"
#include "qtcommon/page_printer.h"
#include "qtcommon/qt_ports.h"
#include "qtcommon/translation.h"
#include "qtcommon/window_capture.h"
#include "test_dir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPrinter>
#include <QProcess>
#include <QTimer>
#include <QTabWidget>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QMenuBar>
#include <QPushButton>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QApplication>

#include <algorithm>

using namespace velmora;

namespace {

// Every text a window shows in its buttons, labels, menus and tabs.
QStringList texts_of(QWidget* window) {
    // Searches with findChildren, which by default walks every descendant and not just direct
    // children. Texts of hidden pages, menu actions and child dialogs parented to the window are
    // therefore counted too. Texts keep their mnemonic ampersands, so callers look for "&Archivo"
    // and not "Archivo". Repeats are kept, in the order buttons, labels, actions, then tab titles.
    QStringList out;
    for (auto* b : window->findChildren<QAbstractButton*>()) out << b->text();
    for (auto* l : window->findChildren<QLabel*>()) out << l->text();
    for (auto* a : window->findChildren<QAction*>()) out << a->text();
    // Tab titles belong to the QTabWidget rather than to child widgets, so each tab widget is read
    // index by index.
    for (auto* t : window->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i) out << t->tabText(i);
    return out;
}

// The text a grid shows in a cell.
QString shown(qt::GridView* view, int col, int row) {
    // Arguments come column first, but the model's index takes the row first, so shown(results, 1,
    // 0) reads column 1 of row 0. DisplayRole gives the text the view puts on screen. That is why
    // a cell stored in English can read back in Spanish here.
    return view->model()->data(view->model()->index(row, col), Qt::DisplayRole).toString();
}

// Each wanted text must equal one whole collected text. A miss prints every collected text joined
// by " | ". QVERIFY2 returns from this helper only, so the calling test function carries on but is
// still marked failed.
void expect_texts(QWidget* window, const QStringList& wanted) {
    const QStringList shown = texts_of(window);
    for (const QString& w : wanted)
        QVERIFY2(shown.contains(w), qPrintable(QString("\"%1\" is not shown; the window shows: %2").arg(w, shown.join(" | "))));
}

}  // namespace

// Kelvaro's main window on the suite's reference files, with scripted
// messages and file dialogs.
struct KelvaroWindow {
    // Members are constructed in declaration order. messages and dialogs must exist before session
    // takes their addresses, and session must be built before window is constructed with it.
    ScriptedMessages messages;
    ScriptedFileDialogs dialogs;
    kelvaro::ui::Session session = scripted(messages, dialogs);
    kelvaro::ui::MainWindow window{new_document(), session};

    // The session holds pointers to the struct's own members, so a KelvaroWindow is used where it
    // was built. A copy's session would still point at the first object's messages and dialogs.
    static kelvaro::ui::Session scripted(ScriptedMessages& messages, ScriptedFileDialogs& dialogs) {
        kelvaro::ui::Session session;
        session.messages = &messages;
        session.dialogs = &dialogs;
        return session;
    }

    // The reference files are put into the Kelvaro database folder before the document is given
    // the folders, so that folder already holds them when set_folders runs.
    static kelvaro::Document new_document() {
        // The folders come from the environment, which initTestCase has pointed at the scratch
        // home_ folder, so this relies on initTestCase having run first.
        const Folders folders = Folders::from_environment();
        provision_reference_files(std::filesystem::path(VELMORA_DATA_DIR) / "kelvaro",
                                  folders.database_dir(Program::Kelvaro));
        kelvaro::Document doc;
        kelvaro::set_folders(doc, folders);
        return doc;
    }
};

// Qt runs the private slots one after another in declaration order, with initTestCase first. home_
// lives as long as the test object, so files one slot writes under it are still there for the
// slots that follow.
class SpanishWindowsTest : public QObject {
    Q_OBJECT
    testing::TempDir home_;

private slots:
    void initTestCase() {
        // The suite's per-user folder is a scratch one: no stored choice, so the
        // system language (LANGUAGE=es, set by the test) decides.
        qputenv("VELMORA_COMMON_DOCUMENTS", QByteArray::fromStdString(home_.path().string()));
        // The user documents folder is a subfolder of the same scratch folder.
        qputenv("VELMORA_USER_DOCUMENTS", QByteArray::fromStdString((home_ / "docs").string()));
        // Called with no language, install_translations returns the language it picked and
        // installed. With no stored choice in the scratch folder, LANGUAGE=es leads to "es".
        QCOMPARE(qt::install_translations(), QString("es"));
        // A language handed over that has no translation is ignored (Quenby's
        // --language= comes from the command line).
        QCOMPARE(qt::install_translations("../../tmp/x"), QString("es"));
        // The rejected request left the Spanish translation in place.
        QCOMPARE(qt::installed_language(), QString("es"));
    }

    void language_follows_the_choice_then_the_system() {
        // pick_language tries the stored choice first, if a translation for it exists, then each
        // system language in the order given, matched by its language part. For example, "es-BO"
        // and "es_BO.UTF-8" both give "es". When nothing matches, the result is "en", as the
        // "de-DE", "C" and empty cases show.
        const QStringList available{"en", "es"};
        // stored is the launcher's saved choice, empty when none is saved. ui is the system's list
        // of wanted languages in order, and expected is the pick. Trace of {"pt", {"es-BO"}}: no
        // "pt" translation exists, so the stored choice is skipped and "es-BO" gives "es".
        struct Case {
            QString stored;
            QStringList ui;
            QString expected;
        } cases[] = {
            {"", {"es-BO", "en-US"}, "es"},
            {"", {"es_BO.UTF-8"}, "es"},
            {"", {"en-US", "es"}, "en"},   // English wanted first
            {"", {"de-DE", "es"}, "es"},   // no German: the next wanted
            {"", {"de-DE"}, "en"},
            {"", {"C"}, "en"},
            {"", {}, "en"},
            {"en", {"es-BO"}, "en"},       // the stored choice beats the system
            {"es", {"en-US"}, "es"},
            {"pt", {"es-BO"}, "es"},       // a choice without its translation file
        };
        // QCOMPARE returns from the slot at the first mismatch, so later cases go unchecked once
        // one fails.
        for (const auto& c : cases)
            QCOMPARE(qt::pick_language(c.stored, c.ui, available), c.expected);
        // A country's translation, and a language's for every country.
        const QStringList more{"en", "es", "pt_BR"};
        QCOMPARE(qt::pick_language("", {"pt-BR"}, more), QString("pt_BR"));
        QCOMPARE(qt::pick_language("", {"pt_PT.UTF-8"}, more), QString("pt_BR"));
        QCOMPARE(qt::pick_language("", {"es-MX"}, more), QString("es"));
        // English heads the available list, and each language's name is given in that language.
        QCOMPARE(qt::available_languages().first(), QString("en"));
        QVERIFY(qt::available_languages().contains("es"));
        QCOMPARE(qt::language_name("es"), QString("Español"));
        QCOMPARE(qt::language_name("en"), QString("English"));
    }

    void engine_texts_go_through_the_installed_hook() {
        // vtr looks the text up under its context in the installed translation. An unknown context
        // returns the source text unchanged.
        QCOMPARE(vtr("velmora::launcher::LauncherWindow", "Exit"), std::string("Salir"));
        QCOMPARE(vtr("no such context", "Exit"), std::string("Exit"));
        // fill replaces %N with the Nth value, counting from 1, so %1 becomes "1" and %2 becomes
        // "N7". %3 has no value and stays in the text as it is.
        QCOMPARE(fill("node %2 of network %1 (%3)", {"1", "N7"}), std::string("node N7 of network 1 (%3)"));
    }

    void launcher_in_spanish_stores_the_language_choice() {
        // The launcher's data folder sits under home_, where the language choice is stored.
        const auto data = home_ / "Velmora";
        std::filesystem::create_directories(data);
        launcher::LauncherWindow window(home_ / "bin", data);
        // The caption stays untranslated.
        QCOMPARE(window.windowTitle(), QString("Velmora - Orvane"));
        expect_texts(&window, {"Buscar actualizaciones", "Ejecutar", "Salir", "Idioma:"});
        QComboBox* choice = window.language_choice();
        // With no stored file, the combo starts on its system-language entry.
        QCOMPARE(choice->currentText(), QString("Idioma del sistema"));
        // Each entry's item data holds the language code, so findData("en") picks English.
        choice->setCurrentIndex(choice->findData("en"));
        window.choose_language(choice->currentIndex());
        // Choosing English writes a one-line "language" file holding the code, and chosen_language
        // reads the same file back.
        QCOMPARE(textfile::read_lines(data / "language"), std::vector<std::string>{"en"});
        QCOMPARE(qt::chosen_language(data), QString("en"));
        // The system-language entry carries null data. Choosing it deletes the file rather than
        // writing an empty line, which leaves no stored choice for the slots that run later.
        choice->setCurrentIndex(choice->findData(QString()));
        window.choose_language(choice->currentIndex());
        QVERIFY(!std::filesystem::exists(data / "language"));
        // The window is shown before it is grabbed to PNG.
        window.show();
        qt::save_png(&window, qt::screenshot_dir() + "/es_launcher.png");
    }

    void launcher_shows_the_updater_lines_in_spanish() {
        // The updater runs as root without the user's language and writes
        // English; the launcher's status line and messages show Spanish.
        const std::pair<std::string, std::string> cases[] = {
            {"Downloading Kelvaro/Kelvaro", "Descargando Kelvaro/Kelvaro"},
            {"Kelvaro/Kelvaro: not installed: Update list, row 2: no SHA-256 and size (columns 2 and 3)",
             "Kelvaro/Kelvaro: no instalado: Lista de actualizaciones, fila 2: no trae SHA-256 ni tamaño (columnas 2 y 3)"},
            {"Budget/budget: the download failed: HTTP error 404 for https://h:8443/updates/velmora/Budget/budget",
             "Budget/budget: falló la descarga: Error HTTP 404 en https://h:8443/updates/velmora/Budget/budget"},
            {"No update was installed", "No se instaló ninguna actualización"},
            {"==== AUTHENTICATING FOR org.freedesktop.policykit.exec ====",
             "==== AUTHENTICATING FOR org.freedesktop.policykit.exec ===="},
        };
        // Each whole line is compared. Program names, file names, the server address and numbers
        // pass through inside the Spanish wording, and a line the function does not know is
        // returned unchanged, as the last case shows.
        for (const auto& [line, spanish] : cases) QCOMPARE(launcher::updater_line_text(line), spanish);
    }

    void kelvaro_in_spanish() {
        KelvaroWindow kelvaro;
        // The binding follows the struct's member order. session is not used further.
        auto& [messages, dialogs, session, window] = kelvaro;
        (void)session;
        // A fixed size keeps the screenshots of each run alike.
        window.resize(1400, 860);
        window.show();
        // The window must be on screen before actions are triggered and it is grabbed.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Queues the answer for the next file dialog: the path and filter entry 1, counted from 1,
        // which here is the .bra filter.
        dialogs.push(FileChoice{std::filesystem::path(VELMORA_DATA_DIR) / "kelvaro/examples/villa_alta.bra", 1});
        // action() and button() look things up by their English source text, while the user sees
        // Spanish, as the tooltip check below shows.
        window.action("Open a Kelvaro File")->trigger();
        window.button("To Calculate")->click();
        // The main window's caption is not translated, because the launcher finds the window by
        // it.
        QCOMPARE(window.windowTitle(), QString("Kelvaro-Orvane"));
        expect_texts(&window, {"Calcular", "Agregar fila", "Datos/Dibujo", "Planilla", "Perfiles", "&Archivo",
                               "Presión residual mínima:", "Exportar a EXCEL"});
        QCOMPARE(window.action("Open a Kelvaro File")->toolTip(), QString("Abrir un archivo de Kelvaro"));
        // Table headers in Spanish, numbers with the decimal point.
        auto* results = window.results_view();
        // Row 0 of the results grid holds the headers, shown in Spanish.
        QCOMPARE(shown(results, 0, 0), QString("Red"));
        QCOMPARE(shown(results, 1, 0), QString("N.º"));
        // Tab 1 is the spreadsheet, as the second file name records.
        window.findChild<QTabWidget*>()->setCurrentIndex(0);
        qt::save_png(&window, qt::screenshot_dir() + "/es_kelvaro.png");
        window.findChild<QTabWidget*>()->setCurrentIndex(1);
        qt::save_png(&window, qt::screenshot_dir() + "/es_kelvaro_spreadsheet.png");
        auto* options = window.findChild<kelvaro::ui::OptionsWindow*>();
        // The page is chosen before showing so that the grab shows page 1.
        options->show_page(1);
        options->show();
        expect_texts(options, {"Presión estática máxima", "Restablecer"});
        qt::save_png(options, qt::screenshot_dir() + "/es_kelvaro_options.png");
        options->hide();
        // Each window slot ends by clearing cambios on its document before the window goes out of
        // scope.
        window.document().cambios = false;
    }

    // Kelvaro's engine messages reach the user in Spanish with their file,
    // line, pipe and diameter filled in, the dialogs' filters are Spanish with
    // their patterns intact, the printout's titles and headers are Spanish,
    // while the exported file stays English.
    void kelvaro_messages_files_and_printout_in_spanish() {
        KelvaroWindow kelvaro;
        auto& [messages, dialogs, session, window] = kelvaro;
        (void)session;

        // A project whose input table has a row cut short.
        const auto damaged = home_ / "damaged.bra";
        // The .bra header lines are written first. The .ghd file beside it has a second row with 3
        // values where 8 are needed, and the error below names that sibling file.
        textfile::write_lines(damaged, {"Damaged", "10", "0.5", "0"});
        textfile::write_lines(home_ / "damaged.ghd", {"1,1,2,50,1000,990,3,1", "2,2,3"});
        dialogs.push(FileChoice{damaged, 1});
        window.action("Open a Kelvaro File")->trigger();
        // The filter is written as description (patterns)|patterns pairs: the descriptions are
        // Spanish and the patterns are left as they were.
        QCOMPARE(dialogs.requests().back().filter,
                 std::string("Archivos de línea de conducción (*.bra)|*.bra|Todos los archivos (*.*)|*.*"));
        // With scripted messages, the error is recorded instead of shown, and the last record is
        // the one this open produced.
        QVERIFY(!messages.records().empty());
        const std::string error = messages.records().back().text;
        QCOMPARE(error, "Archivo \"" + (home_ / "damaged.ghd").string() + "\": la línea 2 tiene 3 valores; se necesitan 8");
        // A real box is built from the same text only to be grabbed, because the scripted messages
        // never show one.
        QMessageBox box(QMessageBox::Critical, "Kelvaro-Orvane", QString::fromStdString(error), QMessageBox::Ok, &window);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        qt::save_png(&box, qt::screenshot_dir() + "/es_kelvaro_file_error.png");
        box.hide();

        // After the failed open, the example is opened and calculated, which enables printing.
        dialogs.push(FileChoice{std::filesystem::path(VELMORA_DATA_DIR) / "kelvaro/examples/villa_alta.bra", 1});
        window.action("Open a Kelvaro File")->trigger();
        window.button("To Calculate")->click();
        kelvaro::Document& calculated = window.document();
        QVERIFY(calculated.print_enabled);

        // The exported comma text keeps its English titles and headers.
        const auto csv = home_ / "villa.csv";
        // Filter entry 2, counted from 1, is the CSV entry in the two-entry filter checked below,
        // so the export writes comma text.
        dialogs.push(FileChoice{csv, 2});
        window.export_to_excel();
        QCOMPARE(dialogs.requests().back().filter,
                 std::string("Libro de Excel (*.xlsx)|*.xlsx|Valores separados por comas (*.csv)|*.csv"));
        const auto lines = textfile::read_lines(csv);
        QVERIFY(lines.size() > 2);
        QCOMPARE(lines[0], std::string("Pipelines design"));
        // rfind(prefix, 0) == 0 is a starts-with test on the header row.
        QVERIFY2(lines[1].rfind("Network,\"Pipe #\",Node,", 0) == 0, lines[1].c_str());

        // A catalogue entry the least-cost design cannot use, named by its line and diameter.
        kelvaro::Document faulty = calculated;
        faulty.costounitario[1] = "abc";
        try {
            kelvaro::least_cost_design(faulty);
            QFAIL("the least-cost design accepted a cost that is not a number");
        } catch (const CommandError& e) {
            QCOMPARE(std::string(e.what()), "pipes_branch.csv, línea " + std::to_string(faulty.diammin + 3) +
                                                " (diámetro " + faulty.diamnominal[1] +
                                                "): el costo por metro \"abc\" no es un número. Corrija el catálogo "
                                                "antes del diseño de costo mínimo.");
        }

        // The printout: Spanish titles and headers; looked at as PDF pages.
        kelvaro::PrintRequest request;
        // A fixed date goes on the printout.
        request.date = "13/12/2026";
        Printout printout = kelvaro::results_printout(calculated, request);
        qt::write_pdf(std::filesystem::path(qt::screenshot_dir().toStdString()) / "es_kelvaro_printout.pdf", printout);
        // The untouched calculated document passes the least-cost design that the faulty copy
        // failed.
        const kelvaro::LeastCostDesign design = kelvaro::least_cost_design(calculated);
        Printout least_cost = kelvaro::least_cost_printout(calculated, design, "13/12/2026");
        qt::write_pdf(std::filesystem::path(qt::screenshot_dir().toStdString()) / "es_kelvaro_least_cost.pdf",
                      least_cost);
        const PrintTable pipes = table_from_grid(calculated.ZCSG5, "", -1);
        // The first cell of the grid's print table is its Spanish header.
        QCOMPARE(pipes.rows[0][0], std::string("Red"));

        // The Options' design parameters and the catalogue's header, whose
        // file keeps its English header.
        auto* options = window.findChild<kelvaro::ui::OptionsWindow*>();
        // fill loads the values before the page is chosen and shown.
        options->fill();
        options->show_page(2);
        options->show();
        // Row 0 holds the column headers; row 2 holds the name of a design parameter.
        QCOMPARE(shown(options->parameters_view(), 0, 0), QString("Descripción"));
        QCOMPARE(shown(options->parameters_view(), 0, 2), QString("Caudal máximo horario"));
        qt::save_png(options, qt::screenshot_dir() + "/es_kelvaro_options_parameters.png");
        options->show_page(3);
        qt::save_png(options, qt::screenshot_dir() + "/es_kelvaro_options_units.png");
        QCOMPARE(shown(options->units_view(), 0, 1), QString("Longitud (L)"));
        QCOMPARE(shown(options->units_view(), 1, 4), QString("libras por pulgada cuadrada"));
        // The units file keeps the English word on its second line (index 1), while the view shows
        // "Longitud (L)". at(1) throws if the file has fewer lines.
        QCOMPARE(textfile::read_lines(Folders::from_environment().database_dir(Program::Kelvaro) / "units.qtx").at(1),
                 std::string("\"Length (L)\",meter,m"));
        options->hide();
        auto* diameters = window.findChild<kelvaro::ui::DiametersWindow*>();
        // refill loads the catalogue before the window is shown.
        diameters->refill();
        diameters->show();
        QCOMPARE(shown(diameters->grid_view(), 5, 0), QString("Costo por m"));
        qt::save_png(diameters, qt::screenshot_dir() + "/es_kelvaro_diameters.png");
        diameters->hide();
        const auto database = Folders::from_environment().database_dir(Program::Kelvaro);
        // The first 11 characters are exactly "Code,Class,", which shows the catalogue file's
        // header is still English.
        QCOMPARE(textfile::read_lines(database / "pipes_branch.csv").front().substr(0, 11),
                 std::string("Code,Class,"));
        calculated.cambios = false;
    }

    void marulet_in_spanish() {
        const Folders folders = Folders::from_environment();
        const auto database = folders.database_dir(Program::Marulet);
        provision_reference_files(std::filesystem::path(VELMORA_DATA_DIR) / "marulet", database);
        marulet::Document doc;
        // The document is started on the provisioned database before the window is built from it.
        marulet::start_up(doc, database);
        ScriptedMessages messages;
        ScriptedFileDialogs dialogs;
        marulet::ui::Session session;
        session.messages = &messages;
        session.dialogs = &dialogs;
        // Unlike Kelvaro's, Marulet's session also carries the database and projects folders.
        session.database_dir = database;
        session.projects_dir = folders.projects_dir(Program::Marulet);
        // The document is moved into the window, so later access goes through window.document().
        marulet::ui::MainWindow window(std::move(doc), session);
        window.resize(1400, 860);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QString("Marulet-Orvane"));
        expect_texts(&window, {"Calcular", "Datos/Dibujo", "Planilla", "&Archivo", "Exportar a EXCEL"});
        qt::save_png(&window, qt::screenshot_dir() + "/es_marulet.png");
        auto* options = window.options_window();
        options->fill();  // as the Options command does: the files' values and units
        options->show();
        expect_texts(options, {"Velocidad mínima", "Restablecer"});
        // The design parameters' names and the units file's words, kept in
        // English by the engine and the file, are shown in Spanish.
        QCOMPARE(shown(options->parameter_view(), 0, 1), QString("Período de diseño"));
        QCOMPARE(shown(options->unit_view(), 0, 0), QString("Magnitud medida"));
        QCOMPARE(shown(options->unit_view(), 1, 1), QString("metro"));
        // The options model keeps the English "meter" that the view shows as "metro"; translation
        // happens only in the displayed text.
        QCOMPARE(options->model().units(1, 1), std::string("meter"));
        qt::save_png(options, qt::screenshot_dir() + "/es_marulet_options.png");
        // Rows of the page list select pages: row 2 is materials and row 3 is units, as the file
        // names record.
        options->page_list()->setCurrentRow(2);
        qt::save_png(options, qt::screenshot_dir() + "/es_marulet_options_materials.png");
        options->page_list()->setCurrentRow(3);
        qt::save_png(options, qt::screenshot_dir() + "/es_marulet_options_units.png");
        options->hide();
        // The catalogue's header row, English in the file, shown in Spanish.
        auto* diameters = window.diameters_window();
        diameters->refill();
        diameters->show();
        // Row 0, column 2 is the catalogue's header cell.
        QCOMPARE(shown(diameters->view(), 2, 0), QString("Diámetro nominal [pulg]"));
        qt::save_png(diameters, qt::screenshot_dir() + "/es_marulet_diameters.png");
        diameters->hide();
        window.document().cambios = false;
    }

    // Marulet's engine messages reach the user in Spanish with their numbers
    // filled in; the files written meanwhile stay English.
    void marulet_messages_in_spanish() {
        // This folder and its files live only for the duration of this slot.
        testing::TempDir dir;
        textfile::write_lines(dir / "p.sew", {"Villa Alta"});
        textfile::write_lines(dir / "p.gst", {"1,A,B"});
        textfile::write_lines(dir / "p.gsc", {"1,2", "3,4", "100,99", "A,B", "i,i", "1,2", "3,5.5", "100,99", "B,C", "i,i"});
        marulet::Document broken;
        try {
            // open_project reads the drawing files beside the .sew and throws FileError on the bad
            // coordinate.
            marulet::open_project(broken, dir / "p.sew", 1);
            QFAIL("a drawing with a broken coordinate was read");
        } catch (const FileError& e) {
            const QString text = QString::fromUtf8(e.what());
            // The temporary folder's full path sits between the prefix and the suffix, so only the
            // two ends are compared.
            QVERIFY2(text.startsWith("Archivo \"") &&
                         text.endsWith("p.gsc\": línea 7: la coordenada \"5.5\" no es un número entero"),
                     qPrintable(text));
        }

        const Folders folders = Folders::from_environment();
        const auto database = folders.database_dir(Program::Marulet);
        provision_reference_files(std::filesystem::path(VELMORA_DATA_DIR) / "marulet", database);
        marulet::Document doc;
        marulet::start_up(doc, database);
        marulet::open_project(doc, std::filesystem::path(VELMORA_DATA_DIR) / "marulet/examples/hillside_community.sew", 1);

        // A material with no line in the material table: the warning box, as
        // the window shows it, grabbed to look at.
        const std::string material = doc.SG4(marulet::kMaterial, 3);
        doc.SG4.set_cell(marulet::kMaterial, 3, "Clay");
        // Rows 3 and 4 of SG4 show up in the warning as tramos N.º 2,3.
        doc.SG4.set_cell(marulet::kMaterial, 4, "Clay");
        QString title, text;
        // calcular with QtMessages shows a real modal box and waits in its own event loop. The
        // timer keeps running inside that loop; once a box is the active modal widget, it takes
        // the title and text, grabs the box and accepts it, so calcular can go on.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            title = box->windowTitle();
            text = box->text();
            qt::save_png(box, qt::screenshot_dir() + "/es_marulet_warning.png");
            box->accept();
        });
        // Polls every 20 ms. Until a box appears, each timeout returns without doing anything.
        poll.start(20);
        qt::QtMessages boxes(nullptr, "Marulet");
        NullProgress progress;
        // With the unknown material, the calculation is refused.
        QCOMPARE(marulet::calcular(doc, boxes, progress), marulet::Outcome::Refused);
        poll.stop();
        QCOMPARE(title, QString("Advertencia"));
        QCOMPARE(text, QString("Materiales sin línea en manning.dat (Configuración, Opciones, Coeficientes de "
                               "Manning): \"Clay\" en los tramos N.º 2,3"));

        // The Open dialog: its title and the filter's descriptions in Spanish, the patterns as they are.
        ScriptedFileDialogs dialogs;
        // A nullopt answer stands for a cancelled dialog, so open_command returns false.
        dialogs.push(std::nullopt);
        doc.cambios = false;
        ScriptedMessages none;
        QVERIFY(!marulet::open_command(doc, none, dialogs, dir.path()));
        // The dialog was asked for once; at(0) is that request.
        QCOMPARE(dialogs.requests().at(0).title, std::string("Abrir"));
        QCOMPARE(dialogs.requests().at(0).filter,
                 std::string("Archivos de tubería principal (*.sew)|*.sew|Todos los archivos (*.*)|*.*"));

        // Calculated, printed in Spanish, and exported: the export keeps the English headers.
        doc.SG4.set_cell(marulet::kMaterial, 3, material);
        doc.SG4.set_cell(marulet::kMaterial, 4, material);
        ScriptedMessages messages;
        QCOMPARE(marulet::calcular(doc, messages, progress), marulet::Outcome::Done);
        marulet::write_text_export(doc, dir / "results.csv");
        const auto lines = textfile::read_lines(dir / "results.csv");
        QVERIFY(lines.size() > 3);
        // The comma export keeps English titles and headers even while Spanish is installed.
        QCOMPARE(QString::fromStdString(lines[0]), QString("Data"));
        QVERIFY2(lines[1].rfind("\"Pipe #\",\"Node #\",", 0) == 0, lines[1].c_str());

        marulet::PlanEditor editor(doc, messages);
        marulet::PrintRequest request;
        request.date = "2026-12-13";
        // Printout after the project file is cleared.
        doc.project_file.clear();  // printed as a project never saved
        Printout printout = marulet::results_printout(doc, editor, messages, progress, request);
        // The printout goes to a high-resolution landscape PDF. print_printout returns the number
        // of pages printed, which must be at least 4.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = qt::screenshot_dir() + "/es_marulet_print.pdf";
        printer.setOutputFileName(pdf);
        printer.setPageOrientation(QPageLayout::Landscape);
        QVERIFY(qt::print_printout(printer, printout) >= 4);
        QProcess extract;
        // pdftotext with -layout writes the PDF's text to standard output, and that text is
        // searched for the Spanish words. This needs the tool to be installed.
        extract.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(extract.waitForFinished());
        const QString printed = QString::fromUtf8(extract.readAllStandardOutput());
        for (const char* wanted : {"Planta", "Perfiles", "Situación futura", "Situación actual", "Sin título", "Tirante"})
            QVERIFY2(printed.contains(QString::fromUtf8(wanted)), wanted);
        // The English section title must be absent.
        QVERIFY(!printed.contains("Future situation"));
        // pdftoppm renders the pages to PNG at 50 dpi under the es_marulet_print prefix. Its exit
        // code is not checked.
        QProcess::execute("pdftoppm", {"-png", "-r", "50", pdf, qt::screenshot_dir() + "/es_marulet_print"});
        // No message was recorded by the calculation, the export or the printout.
        QVERIFY(messages.records().empty());

        // The profile's readout in the status bar.
        marulet::ui::Session session;
        session.messages = &messages;
        session.dialogs = &dialogs;
        session.database_dir = database;
        session.projects_dir = folders.projects_dir(Program::Marulet);
        // A window is built on the calculated document to show the profile readout.
        marulet::ui::MainWindow window(doc, session);
        window.resize(1400, 860);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.tabs()->setCurrentIndex(2);
        auto* profile = window.profile_view();
        // A point a fifth of the way across and a third of the way down the profile fills status
        // panels 1 to 3 with Spanish labels and their units.
        profile->readout_at(profile->width() / 5, profile->height() / 3);
        QVERIFY2(window.status_panel(1)->text().startsWith("Cota de fondo [m]= "), qPrintable(window.status_panel(1)->text()));
        QVERIFY(window.status_panel(2)->text().startsWith("Profundidad de zanja [m]= "));
        QVERIFY(window.status_panel(3)->text().startsWith("Diámetro [\"]= "));
        qt::save_png(&window, qt::screenshot_dir() + "/es_marulet_profile.png");
        window.tabs()->setCurrentIndex(1);
        qt::save_png(&window, qt::screenshot_dir() + "/es_marulet_spreadsheet.png");
        window.document().cambios = false;
    }

    void tosquin_in_spanish() {
        const Folders folders = Folders::from_environment();
        provision_reference_files(std::filesystem::path(VELMORA_DATA_DIR) / "tosquin",
                                  folders.database_dir(Program::Tosquin));
        ScriptedMessages messages;
        ScriptedFileDialogs dialogs;
        // The ports hand the window the scripted messages and dialogs.
        tosquin::ui::MainWindow window(folders, {}, tosquin::ui::Ports{&messages, &dialogs, nullptr});
        window.resize(1300, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QString("Tosquin - Orvane"));
        expect_texts(&window, {"Línea de conducción", "Planilla", "Datos", "Proyecto=", "Insertar", "&Archivo"});
        // kData is the index of the data tab that is grabbed.
        window.findChild<QTabWidget*>()->setCurrentIndex(tosquin::ui::MainWindow::kData);
        qt::save_png(&window, qt::screenshot_dir() + "/es_tosquin.png");
        auto* options = window.options_dialog();
        options->show_page(1);
        options->show();
        expect_texts(options, {"Cargar desde archivo"});
        qt::save_png(options, qt::screenshot_dir() + "/es_tosquin_options.png");
        options->hide();
        window.document().cambios = false;
    }

    // Tosquin's engine texts reach the user in Spanish: a reader's error names
    // the file and the line, the sheet shows its headers and section rows in
    // Spanish on screen and on paper, the dialogs their titles and filters;
    // the comma lines written meanwhile stay English.
    void tosquin_engine_texts_in_spanish() {
        namespace fs = std::filesystem;
        const Folders folders = Folders::from_environment();
        provision_reference_files(fs::path(VELMORA_DATA_DIR) / "tosquin", folders.database_dir(Program::Tosquin));
        ScriptedMessages messages;
        ScriptedFileDialogs dialogs;
        tosquin::ui::MainWindow window(folders, {}, tosquin::ui::Ports{&messages, &dialogs, nullptr});
        window.resize(1300, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const fs::path broken = home_ / "broken.lin";
        textfile::write_lines(broken, {"Villa Alta", "2", "abc", "3", "0", "100", "1000", "950"});
        dialogs.push(FileChoice{broken, 1});
        // As with Kelvaro, the action is found by its English text, while the dialog title comes
        // out Spanish.
        window.action("Open")->trigger();
        QCOMPARE(dialogs.requests().back().title, std::string("Abrir"));
        QCOMPARE(dialogs.requests().back().filter,
                 std::string("Archivos de línea de conducción (*.lin)|*.lin|Todos los archivos (*.*)|*.*"));
        QVERIFY(!messages.records().empty());
        QCOMPARE(messages.records().back().text,
                 "Archivo \"" + broken.string() + "\": línea 3: el caudal 'abc' no es un número");

        const fs::path example = home_ / "quebrada_honda.lin";
        // The .lin and .des files are copied together under the same stem in home_. Overwriting
        // lets a rerun find the files already there.
        for (const char* ext : {".lin", ".des"})
            fs::copy_file(fs::path(VELMORA_DATA_DIR) / "tosquin" / "examples" / (std::string("quebrada_honda") + ext),
                          fs::path(example).replace_extension(ext), fs::copy_options::overwrite_existing);
        dialogs.push(FileChoice{example, 1});
        window.action("Open")->trigger();
        QVERIFY(window.document().graph.present);
        // The cost panel text is read from the document's status panels, where it is already in
        // Spanish.
        QVERIFY(window.document().status_panels[3].starts_with("Costo $="));
        const Grid& sheet = window.document().StringGrid1;
        // The grid stores "Section 1 ---" in English; the view on the next line shows it as "Tramo
        // 1 ---".
        QCOMPARE(sheet(0, 1), std::string("Section 1 ---"));
        QCOMPARE(shown(window.sheet(), 0, 1), QString("Tramo 1 ---"));
        QCOMPARE(shown(window.sheet(), 2, 0), QString("Long. [m]"));
        QCOMPARE(shown(window.sheet(), 10, 0), QString("LGH inicial"));
        QCOMPARE(shown(window.stations(), 1, 0), QString("Dist. acum. [m]"));
        window.findChild<QTabWidget*>()->setCurrentIndex(tosquin::ui::MainWindow::kSpreadsheet);
        qt::save_png(&window, qt::screenshot_dir() + "/es_tosquin_sheet.png");

        // The units table and the predetermined sections: headers and the
        // units' names shown in Spanish, the symbols as they are.
        auto* options = window.options_dialog();
        QStringList units;
        // open_window does not return until the dialog closes. The single shot, queued before that
        // call, reads the units view, grabs the dialog and rejects it, so the call returns and the
        // values can be compared after it.
        QTimer::singleShot(300, [&] {
            for (int col = 0; col < 3; ++col) units << shown(options->units_view(), col, 0);
            units << shown(options->units_view(), 0, 1) << shown(options->units_view(), 1, 1)
                  << shown(options->units_view(), 2, 1);
            qt::save_png(options, qt::screenshot_dir() + "/es_tosquin_units.png");
            options->reject();
        });
        options->open_window();
        // Headers and unit names are Spanish; the symbol "m" is unchanged.
        QCOMPARE(units, QStringList({"Magnitud medida", "Unidad", "Símbolo", "Longitud (L)", "metro", "m"}));
        auto* catalogue = window.catalogue_dialog();
        QStringList header;
        // The same pattern is used for the catalogue: read the first six header cells of row 0,
        // grab, then reject.
        QTimer::singleShot(300, [&] {
            for (int col = 0; col < 6; ++col) header << shown(catalogue->grid_view(), col, 0);
            qt::save_png(catalogue, qt::screenshot_dir() + "/es_tosquin_catalogue.png");
            catalogue->reject();
        });
        catalogue->open_window();
        QCOMPARE(header, QStringList({"N.º", "Tipo", "DN(inch)", "PT(PSI)", "DI(mm)", "Precio"}));
        auto* diameters = window.diameters_dialog();
        // prepare fills the dialog before it is shown.
        diameters->prepare();
        diameters->show();
        QCOMPARE(shown(diameters->grid_view(), 0, 0), QString("CRP"));
        qt::save_png(diameters, qt::screenshot_dir() + "/es_tosquin_diameters.png");
        diameters->hide();
        auto* sections = window.sections_dialog();
        sections->prepare();
        sections->show();
        QCOMPARE(shown(sections->grid_view(), 0, 0), QString("Desde x [m]"));
        qt::save_png(sections, qt::screenshot_dir() + "/es_tosquin_sections.png");
        sections->hide();

        // The comma lines stay English.
        const fs::path csv = home_ / "sheet.csv";
        // Filter entry 1 is the only one offered, the CSV one.
        dialogs.push(FileChoice{csv, 1});
        window.action("CSV")->trigger();
        QCOMPARE(dialogs.requests().back().title, std::string("Guardar planilla como"));
        QCOMPARE(dialogs.requests().back().filter, std::string("Valores separados por comas (*.csv)|*.csv"));
        const auto lines = textfile::read_lines(csv);
        QVERIFY(lines.size() > 2);
        // The written sheet keeps the English headers and the English section rows.
        QVERIFY2(lines[0].starts_with("From,To,\"Dist. [m]\",\"ID [mm]\","), lines[0].c_str());
        QVERIFY2(lines[1].find("Section 1 ---") != std::string::npos, lines[1].c_str());

        // On paper: the Spanish caption, headers and section rows.
        tosquin::PrintRequest request;
        // With graph off, only the sheet is printed.
        request.graph = false;
        Printout printout = tosquin::sheet_printout(window.document(), request);
        // The recording canvas keeps every drawing operation. Only the text operations are
        // collected and checked.
        RecordingCanvas canvas;
        // print_pages is given a callback that does nothing, and it returns the number of pages,
        // which must be more than 0.
        QVERIFY(print_pages(printout, canvas, [] {}) > 0);
        QStringList printed;
        for (const auto& op : canvas.ops)
            if (op.kind == "text") printed << QString::fromStdString(op.text);
        // (a header is set word by word, wrapped to its column)
        for (const char* wanted : {"Planilla", "Tramo 1 ---", "Long.", "DI", "LGH", "inicial"})
            QVERIFY2(printed.contains(wanted), qPrintable(QString(wanted) + " is not printed: " + printed.join(" | ")));
        // Neither the English section row nor the English "Dist." header reaches the page.
        QVERIFY(!printed.contains("Section 1 ---") && !printed.contains("Dist."));
        // The window's print of graph and sheet, to look at (pdftoppm).
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(qt::screenshot_dir() + "/es_tosquin_print.pdf");
        window.print_to(printer, true, true);

        // A station that is no number, named with its row.
        window.document().SG2.set_cell(2, 2, "x");
        try {
            tosquin::take_station_table(window.document());
            QFAIL("the station table was taken");
        } catch (const CommandError& e) {
            QCOMPARE(std::string(e.what()), std::string("Estación 2: la cota 'x' no es un número. Corrija la tabla de "
                                                        "estaciones."));
        }
        window.document().SG2.set_cell(2, 2, "990");
        // The longest of the design's stops, in the box the user sees.
        qt::QtMessages boxes(&window, "Tosquin");
        QTimer::singleShot(300, [] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                qt::save_png(box, qt::screenshot_dir() + "/es_tosquin_warning.png");
                box->close();
            }
        });
        // The English source text is translated first and filled afterwards. Filling first would
        // change the text so that it no longer matches its translation.
        boxes.warning("Warning", fill(vtr("Tosquin", "Section %1 cannot be designed: the stretch from %2 to %3 m would "
                                                     "carry the working pressure %4 (design pressure %5 m) while its "
                                                     "static pressure reaches %6 m. Check the predetermined sections "
                                                     "and the pressure classes."),
                                      {"2", "1250.00", "1480.50", "125", "70", "84.20"}));
        window.document().cambios = false;
    }

    void budget_in_spanish() {
        const Folders folders = Folders::from_environment();
        budget::Document doc;
        doc.files_dir = folders.database_dir(Program::Budget);
        doc.projects_dir = folders.projects_dir(Program::Budget);
        provision_reference_files(std::filesystem::path(VELMORA_DATA_DIR) / "budget", doc.files_dir);
        ScriptedMessages messages;
        ScriptedFileDialogs dialogs;
        budget::Session session;
        session.messages = &messages;
        session.dialogs = &dialogs;
        // Turning off the bill check on activation keeps the main window from checking the bill
        // files when it gets focus.
        session.check_bills_on_activation = false;
        budget::MainWindow window(doc, session);
        window.resize(1280, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QString("Budget - Orvane"));
        expect_texts(&window, {"Datos iniciales", "Red de distribución", "Reportes", "Componentes/obras"});
        qt::save_png(&window, qt::screenshot_dir() + "/es_budget.png");
        // The editors are built separately on the same document and parented to the main window.
        budget::ComponentsEditor components(doc, messages, &window);
        components.show();
        expect_texts(&components, {"Eliminar", "Agregar", "Editar"});
        // The shipped catalogues keep English headers; the tables show Spanish.
        QCOMPARE(shown(components.view(), 2, 0), QString("Tuberías"));
        QCOMPARE(shown(components.view(), 2, 1), QString("Entrada"));
        qt::save_png(&components, qt::screenshot_dir() + "/es_budget_components.png");
        components.hide();
        budget::MaterialsEditor materials(doc, messages, &window);
        materials.show();
        QCOMPARE(shown(materials.view(), 4, 0), QString("Precio unitario"));
        qt::save_png(&materials, qt::screenshot_dir() + "/es_budget_materials.png");
        materials.hide();
        // SG9's row 1 comes from a shipped catalogue and is shown translated.
        QCOMPARE(shown(window.view(window.document().SG9), 0, 1), QString("Mano de obra calificada"));
        window.benefits_window()->show();
        qt::save_png(window.benefits_window(), qt::screenshot_dir() + "/es_budget_benefits.png");
        window.benefits_window()->hide();

        // The example project: the dialog's filter, the tables' labels and
        // the report in Spanish; the files keep their English labels.
        const auto example = std::filesystem::path(VELMORA_DATA_DIR) / "budget" / "examples" / "los_pinos.bfl";
        // This answer gives only the path.
        dialogs.push(FileChoice{example});
        window.open_project();
        QCOMPARE(dialogs.requests().back().filter,
                 std::string("Archivos de presupuesto (*.bfl)|*.bfl|Todos los archivos (*.*)|*.*"));
        budget::Document& d = window.document();
        QCOMPARE(shown(window.view(d.SG1), 0, 0), QString("Comunidad"));
        QCOMPARE(shown(window.view(d.SG3), 2, 0), QString("Ø entrada 1"));
        // The item's name from the file stays English, while the number added to it is written
        // with the Spanish "N.º".
        QCOMPARE(shown(window.view(d.SG3), 1, 2), QString("Break pressure tank - N.º 1"));
        QCOMPARE(shown(window.view(d.SG8), 0, 7), QString("Supervisión"));
        // Data tab 4 is the distribution network and tab 2 the diameters, as the file names
        // record.
        window.data_tabs()->setCurrentIndex(4);
        qt::save_png(&window, qt::screenshot_dir() + "/es_budget_distribution.png");
        window.data_tabs()->setCurrentIndex(2);
        qt::save_png(&window, qt::screenshot_dir() + "/es_budget_diameters.png");
        window.top_tabs()->setCurrentIndex(1);
        // Opening and reporting the example recorded no error.
        for (const auto& record : messages.records()) QVERIFY2(record.kind != "error", record.text.c_str());
        // Reads every row of column 0 as displayed.
        const auto column0 = [](qt::GridView* v) {
            QStringList out;
            for (int r = 0; r < v->model()->rowCount(); ++r) out << shown(v, 0, r);
            return out;
        };
        const QStringList budget_rows = column0(window.view(d.SG14));
        QVERIFY2(budget_rows.contains("Herramientas y equipo menor") && budget_rows.contains("Supervisión"),
                 qPrintable(budget_rows.join(" | ")));
        QVERIFY(column0(window.view(d.SG16)).contains("Costo por unidad"));
        // At least one cost row ends in " (entrada)" or " (salida)".
        QVERIFY(column0(window.view(d.SG16)).filter(QRegularExpression(" \\((entrada|salida)\\)$")).size() > 0);
        window.report_tabs()->setCurrentIndex(2);
        qt::save_png(&window, qt::screenshot_dir() + "/es_budget_report.png");
        testing::TempDir out;
        budget::write_report_csv(d, out.path());
        // The report file is named Budget.csv and holds English row names only.
        const auto sheet = textfile::read_lines(out / "Budget.csv");
        QVERIFY(std::any_of(sheet.begin(), sheet.end(), [](const std::string& l) {
            return l.find("Tools and small equipment") != std::string::npos;
        }));
        for (const auto& line : sheet) QVERIFY2(line.find("Herramientas") == std::string::npos, line.c_str());
        budget::salvarproyecto(d, out / "copy.bfl");
        // Saving writes a .pid beside the .bfl, and its first line starts with the English label.
        QCOMPARE(textfile::read_lines(out / "copy.pid").at(0).rfind("Community", 0), size_t{0});

        // A bill quantity that is not a number stops the report, naming the
        // bill file and its row in Spanish.
        auto bill = textfile::read_lines(d.files_dir / "tap_stand.csv");
        // Index 2 of the bill file is the row the error calls "fila 2". Its quantity becomes
        // "0.1x5", which is not a number.
        bill.at(2) = "Sand,m3,0.1x5,2002";
        textfile::write_lines(d.files_dir / "tap_stand.csv", bill);
        // Leaving the reports tab, marking the report outdated and coming back makes the window
        // rebuild the report, and the rebuild meets the bad quantity.
        window.top_tabs()->setCurrentIndex(0);
        window.document().report_outdated = true;
        window.top_tabs()->setCurrentIndex(1);
        QVERIFY(!messages.records().empty());
        const std::string error = messages.records().back().text;
        // Only the part naming the bill file and row is checked.
        QVERIFY2(error.find("(planilla de cantidades \"tap_stand.csv\", fila 2)") != std::string::npos, error.c_str());
        QMessageBox box(QMessageBox::Critical, "Budget", QString::fromStdString(error), QMessageBox::Ok, &window);
        box.show();
        qt::save_png(&box, qt::screenshot_dir() + "/es_budget_bill_error.png");
    }

    void quenby_in_spanish() {
        ScriptedMessages messages;
        // An empty UpdateSource has no server, so run() cannot fetch the updater.
        quenby::QuenbyWindow window(launcher::UpdateSource{}, home_ / "Sorvik", &messages);
        // Before run(), the window shows its download line.
        expect_texts(&window, {"Descargando el actualizador"});
        QVERIFY(!window.run());
        qt::save_png(&window, qt::screenshot_dir() + "/es_quenby.png");
        QCOMPARE(window.windowTitle(), QString("Quenby"));
        expect_texts(&window, {"Procesando", "No hay un servidor de actualizaciones configurado"});
        // Exactly one message was recorded: the Spanish one saying the download program cannot be
        // updated.
        QCOMPARE(messages.texts(),
                 std::vector<std::string>{"No es posible actualizar el programa de descarga; inténtelo más tarde"});
    }
};

// QTEST_MAIN creates the QApplication and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(SpanishWindowsTest)
#include "spanish_windows_test.moc"
