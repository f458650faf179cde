// The programs' windows under LANGUAGE=es: the language is chosen and loaded
// the way every program's main() does it, the windows show their texts in
// Spanish, and the main windows keep the captions the launcher finds them by.
// Each window is grabbed to PNG (build/screenshots/es_*.png) to look at.
#include "common/textfile.h"
#include "common/translate.h"
#include "launcher/ui/launcher_window.h"
#include "qtcommon/translation.h"
#include "qtcommon/window_capture.h"
#include "test_dir.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace velmora;

namespace {

// Every text a window shows in its buttons, labels, menus and tabs.
QStringList texts_of(QWidget* window) {
    QStringList out;
    for (auto* b : window->findChildren<QAbstractButton*>()) out << b->text();
    for (auto* l : window->findChildren<QLabel*>()) out << l->text();
    for (auto* a : window->findChildren<QAction*>()) out << a->text();
    for (auto* t : window->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i) out << t->tabText(i);
    return out;
}

void expect_texts(QWidget* window, const QStringList& wanted) {
    const QStringList shown = texts_of(window);
    for (const QString& w : wanted)
        QVERIFY2(shown.contains(w), qPrintable(QString("\"%1\" is not shown; the window shows: %2").arg(w, shown.join(" | "))));
}

}  // namespace

class SpanishWindowsTest : public QObject {
    Q_OBJECT
    testing::TempDir home_;

private slots:
    void initTestCase() {
        // The suite's per-user folder is a scratch one: no stored choice, so the
        // system language (LANGUAGE=es, set by the test) decides.
        qputenv("VELMORA_COMMON_DOCUMENTS", QByteArray::fromStdString(home_.path().string()));
        qputenv("VELMORA_USER_DOCUMENTS", QByteArray::fromStdString((home_ / "docs").string()));
        QCOMPARE(qt::install_translations(), QString("es"));
    }

    void language_follows_the_choice_then_the_system() {
        const QStringList available{"en", "es"};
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
        for (const auto& c : cases)
            QCOMPARE(qt::pick_language(c.stored, c.ui, available), c.expected);
        // A country's translation, and a language's for every country.
        const QStringList more{"en", "es", "pt_BR"};
        QCOMPARE(qt::pick_language("", {"pt-BR"}, more), QString("pt_BR"));
        QCOMPARE(qt::pick_language("", {"pt_PT.UTF-8"}, more), QString("pt_BR"));
        QCOMPARE(qt::pick_language("", {"es-MX"}, more), QString("es"));
        QCOMPARE(qt::available_languages().first(), QString("en"));
        QVERIFY(qt::available_languages().contains("es"));
        QCOMPARE(qt::language_name("es"), QString("Español"));
        QCOMPARE(qt::language_name("en"), QString("English"));
    }

    void engine_texts_go_through_the_installed_hook() {
        QCOMPARE(vtr("velmora::launcher::LauncherWindow", "Exit"), std::string("Salir"));
        QCOMPARE(vtr("no such context", "Exit"), std::string("Exit"));
        QCOMPARE(fill("node %2 of network %1 (%3)", {"1", "N7"}), std::string("node N7 of network 1 (%3)"));
    }

    void launcher_in_spanish_stores_the_language_choice() {
        const auto data = home_ / "Velmora";
        std::filesystem::create_directories(data);
        launcher::LauncherWindow window(home_ / "bin", data);
        QCOMPARE(window.windowTitle(), QString("Velmora - Orvane"));
        expect_texts(&window, {"Buscar actualizaciones", "Ejecutar", "Salir", "Idioma:"});
        QComboBox* choice = window.language_choice();
        QCOMPARE(choice->currentText(), QString("Idioma del sistema"));
        choice->setCurrentIndex(choice->findData("en"));
        window.choose_language(choice->currentIndex());
        QCOMPARE(textfile::read_lines(data / "language"), std::vector<std::string>{"en"});
        QCOMPARE(qt::chosen_language(data), QString("en"));
        choice->setCurrentIndex(choice->findData(QString()));
        window.choose_language(choice->currentIndex());
        QVERIFY(!std::filesystem::exists(data / "language"));
        window.show();
        qt::save_png(&window, qt::screenshot_dir() + "/es_launcher.png");
    }
};

QTEST_MAIN(SpanishWindowsTest)
#include "spanish_windows_test.moc"
