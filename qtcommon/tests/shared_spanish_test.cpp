// The shared pieces under LANGUAGE=es: the engines' common messages (number
// reading, file errors, the simulators' name checks, the triangulation) reach
// the user in Spanish with their parts filled in, the printout frame is
// printed in Spanish, the file dialogs show translated descriptions with the
// English patterns, and the files written meanwhile stay English. The message
// box, a file dialog and a printout are left in build/screenshots/ to look at.
#include "common/errors.h"
#include "common/inp_file.h"
#include "common/numtext.h"
#include "common/ports.h"
#include "common/printout.h"
#include "common/textfile.h"
#include "common/translate.h"
#include "common/workbook.h"
#include "qtcommon/page_printer.h"
#include "qtcommon/print_dialog.h"
#include "qtcommon/qt_ports.h"
#include "qtcommon/survey_book_window.h"
#include "qtcommon/translation.h"
#include "qtcommon/window_capture.h"
#include "terrain/survey_book.h"
#include "common/tests/test_dir.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using namespace velmora;

namespace {

// The message of what `f` throws (empty when it throws nothing).
template <class F>
QString thrown(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

struct PointsCanvas : RecordingCanvas {
    double dpi() const override { return 72; }
};

// A table too long for one page and too wide for one band of columns.
PrintTable wide_table() {
    PrintTable t;
    t.caption = "Pipes";
    t.header_rows = 1;
    std::vector<std::string> head;
    for (int c = 0; c < 30; ++c) head.push_back(c == 0 ? "Pipe" : "Instantaneous flow " + std::to_string(c));
    t.rows = {head};
    for (int r = 0; r < 60; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < 30; ++c) row.push_back(std::to_string(r + 1) + "." + std::to_string(c));
        t.rows.push_back(row);
    }
    return t;
}

}  // namespace

class SharedSpanishTest : public QObject {
    Q_OBJECT
    testing::TempDir home_;

private slots:
    void initTestCase() {
        qputenv("VELMORA_COMMON_DOCUMENTS", QByteArray::fromStdString(home_.path().string()));
        qputenv("VELMORA_USER_DOCUMENTS", QByteArray::fromStdString((home_ / "docs").string()));
        QCOMPARE(qt::install_translations(), QString("es"));
    }

    void engine_messages_name_their_parts_in_spanish() {
        QCOMPARE(thrown([] { numtext::read_strict("abc"); }), QString("'abc' no es un número decimal válido"));
        QCOMPARE(thrown([] { numtext::read_int_strict("4.5"); }), QString("'4.5' no es un número entero válido"));
        QCOMPARE(thrown([] { inp::require_id("M 3", "node", "EPANET"); }),
                 QString("No se puede escribir el nombre 'M 3' (nudo) en un archivo de EPANET: contiene un espacio. "
                         "Cámbielo y calcule de nuevo."));
        const std::string long_id(32, 'x');
        QCOMPARE(thrown([&] { inp::require_id(long_id, "chainage", "EPANET"); }),
                 QString("No se puede escribir el nombre '%1' (progresiva) en un archivo de EPANET: tiene más de 31 "
                         "caracteres. Cámbielo y calcule de nuevo.")
                     .arg(QString::fromStdString(long_id)));
        const auto missing = home_ / "villa_alta.sur";
        QCOMPARE(thrown([&] { textfile::read_lines(missing); }),
                 QString("Archivo \"%1\": el archivo no existe").arg(QString::fromStdString(missing.string())));
        Printout empty({"p", "Kelvaro", "d"});
        QCOMPARE(thrown([&] { qt::write_pdf(home_ / "no_such_folder" / "plan.pdf", empty); }),
                 QString("\"%1\" no se puede abrir para escritura")
                     .arg(QString::fromStdString((home_ / "no_such_folder" / "plan.pdf").string())));

        // The export's refusal comes as a warning in Spanish, and the message
        // box shows it so (grabbed to look at).
        qt::QtMessages messages(nullptr, "Kelvaro-Orvane");
        ScriptedFileDialogs dialogs;
        bool shown = false;
        qt::when_modal([&shown](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            QVERIFY(message);
            QCOMPARE(message->windowTitle(), QString("Advertencia"));
            QVERIFY(message->text().startsWith("No se puede escribir el nombre 'P;1' (tramo)"));
            QVERIFY(qt::save_png(box, QDir(qt::screenshot_dir()).filePath("es_shared_export_refusal.png")));
            shown = true;
            message->accept();
        });
        QVERIFY(!inp::export_command(
            [] {
                inp::require_id("P;1", "pipe", "EPANET");
                return std::vector<std::string>{};
            },
            "EPANET input file (*.inp)|*.inp", home_.path(), "red.inp", dialogs, messages));
        QVERIFY(shown);
        QVERIFY(dialogs.requests().empty());  // refused before asking for a file
    }

    void files_written_meanwhile_stay_english() {
        // The survey book's headers are shown translated but its workbook
        // keeps them in English, as the file written from it does.
        terrain::SurveyBook book;
        const Workbook workbook = book.workbook();
        QCOMPARE(QString::fromStdString(workbook.sheets().at(0).name()), QString("Survey Book"));
        QCOMPARE(QString::fromStdString(workbook.sheets().at(0).cells().at({0, 0}).text), QString("Pipe #"));
        QCOMPARE(QString::fromStdString(vtr("Table", "Pipe #")), QString("N.º"));  // as the window shows it
        // The simulators' files are English whatever the language.
        inp::Writer w;
        w.section("PIPES");
        w.captions({"ID", "Node1", "Node2"});
        w.record({"P1", "1", "2"});
        QCOMPARE(w.lines(), (std::vector<std::string>{"[PIPES]", ";ID  Node1  Node2", "P1   1      2"}));
    }

    void the_printout_frame_is_spanish() {
        Printout printout({"villa_alta", "Kelvaro", "2026-12-13"});
        printout.add_table(wide_table());
        PointsCanvas canvas;
        const int n = print_pages(printout, canvas, [] {});
        QVERIFY(n > 2);
        // Each page drawn alone to see its texts.
        std::vector<std::string> captions;
        for (int p = 0; p < n; ++p) {
            PointsCanvas one;
            printout.draw_page(p, one);
            std::vector<std::string> texts;
            for (const auto& op : one.ops)
                if (op.kind == "text") texts.push_back(op.text);
            const std::string number = "Página " + std::to_string(p + 1) + " de " + std::to_string(n);
            QVERIFY2(std::count(texts.begin(), texts.end(), number) == 1, number.c_str());
            QVERIFY(std::count(texts.begin(), texts.end(), "Pipe") == 1);  // the table's own header is data
            for (const auto& t : texts)
                if (t.rfind("Pipes", 0) == 0) captions.push_back(t);
        }
        QCOMPARE(static_cast<int>(captions.size()), n);
        QVERIFY2(captions.front().rfind("Pipes, columnas 1 de ", 0) == 0, captions.front().c_str());
        QVERIFY(std::any_of(captions.begin(), captions.end(), [](const std::string& c) {
            return c.rfind("Pipes (continuación), columnas 1 de ", 0) == 0;
        }));
        QVERIFY(std::any_of(captions.begin(), captions.end(), [](const std::string& c) {
            return c.rfind("Pipes (continuación), columnas 2 de ", 0) == 0;
        }));
        // The same printout as paper, to look at (pdftoppm).
        qt::write_pdf(QDir(qt::screenshot_dir()).filePath("es_shared_printout.pdf").toStdString(), printout);
    }

    void the_survey_book_window_is_spanish() {
        // A paste longer than the table: the shared paste message in Spanish,
        // its counts filled in, in a real message box (grabbed to look at).
        qt::QtMessages messages(nullptr, "Kelvaro-Orvane");
        ScriptedFileDialogs dialogs;
        MemoryClipboard clipboard;
        qt::SurveyBookWindow window(terrain::Designer::Kelvaro, messages, dialogs, clipboard);
        window.show();
        window.resize(1366, 740);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QString("Libreta topográfica"));
        QCOMPARE(window.table()->model()->index(0, 0).data().toString(), QString("N.º"));
        QCOMPARE(window.add_row_button()->text(), QString("Agregar fila"));
        std::string rows;
        for (int r = 1; r <= 300; ++r) rows += std::to_string(r) + "\t" + std::to_string(r + 1) + "\t1\t1.5\t2\r\n";
        clipboard.set_text(rows);
        window.table()->set_current(1, 2);
        bool shown = false;
        qt::when_modal([&shown](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            QVERIFY(message);
            QCOMPARE(message->text(), QString("46 filas del texto pegado no se pegaron: la tabla admite como máximo 256 "
                                              "filas."));
            QVERIFY(qt::save_png(box, QDir(qt::screenshot_dir()).filePath("es_shared_paste_not_held.png")));
            shown = true;
            message->accept();
        });
        window.paste_action()->trigger();
        QVERIFY(shown);
        QVERIFY(qt::save_png(&window, QDir(qt::screenshot_dir()).filePath("es_shared_survey_book.png")));
        // Every Spanish header fits its column (or the columns it spans).
        const Grid& g = window.book().ZCSG1;
        const QFontMetrics metrics(window.table()->font());
        for (int r = 0; r < g.fixed_rows(); ++r)
            for (int c = 0; c < g.col_count(); ++c) {
                const Merge* m = g.merge_at(c, r);
                if (g.is_hidden(c) || (m && (m->col != c || m->row != r))) continue;
                int width = 0;
                for (int k = c; k < c + (m ? m->cols : 1); ++k) width += window.table()->columnWidth(k);
                const QString header = window.table()->model()->index(r, c).data().toString();
                QVERIFY2(metrics.horizontalAdvance(header) <= width, qPrintable(header + " is clipped"));
            }
        // Its file keeps the English headers' order and no Spanish.
        window.book().write_sur(home_ / "libreta.sur");
        QVERIFY(textfile::read_bytes(home_ / "libreta.sur").find("N.º") == std::string::npos);
    }

    void file_dialogs_translate_descriptions_never_patterns() {
        const std::string filter = std::string(terrain::kSurveyOpenFilter);
        QCOMPARE(qt::qt_name_filters(filter),
                 (QStringList{"Archivos de libreta topográfica (*.sur)", "Todos los archivos (*.*)"}));
        QCOMPARE(qt::qt_name_filters(std::string(kWorkbookFilterEntry) + "|Commas separated values (*.csv)|*.csv"),
                 (QStringList{"Libro de Excel (*.xlsx)", "Valores separados por comas (*.csv)"}));
        // A description the suite does not share passes as the program gave it.
        QCOMPARE(qt::qt_name_filters("Archivos de Kelvaro (*.bra)|*.bra;*.BRA"),
                 (QStringList{"Archivos de Kelvaro (*.bra *.BRA)"}));

        // The dialog as the user sees it (grabbed to look at), answered Cancel.
        qt::QtFileDialogs dialogs(nullptr);
        FileDialogRequest request;
        request.title = "Guardar libreta topográfica";
        request.filter = terrain::kSurveySaveFilter;
        request.initial_dir = home_.path();
        bool shown = false;
        qt::when_modal([&shown](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->nameFilters().first(), QString("Archivos de libreta topográfica (*.sur)"));
            QVERIFY(qt::save_png(dialog, QDir(qt::screenshot_dir()).filePath("es_shared_file_dialog.png")));
            shown = true;
            dialog->reject();
        });
        QVERIFY(!dialogs.save(request));
        QVERIFY(shown);

        qt::PrintDialog printing(nullptr, "Gráfico");
        QCOMPARE(printing.printer_list()->itemText(printing.printer_list()->count() - 1), QString("Imprimir a PDF"));
        printing.show();
        QVERIFY(QTest::qWaitForWindowExposed(&printing));
        QVERIFY(qt::save_png(&printing, QDir(qt::screenshot_dir()).filePath("es_shared_print_dialog.png")));
    }
};

QTEST_MAIN(SharedSpanishTest)
#include "shared_spanish_test.moc"
