// A test's hands inside a real program: loaded with LD_PRELOAD into one of the
// suite's executables, it waits for the main window and then, by the lines of
// the script $VELMORA_DRIVER_SCRIPT, types into its fields and tables as a
// user would, answers its questions and writes what the window shows into the
// folder $VELMORA_DRIVER_OUT. Nothing of it is part of any program.
//
// Script lines (fields by object name, tables by their place among the
// window's editable tables, cells as column and row of the grid):
//   type NAME TEXT          types TEXT at the end of the line edit NAME
//   cell TABLE COL ROW TEXT types TEXT into that cell and presses Return
//   dump FILE               writes every named line edit and every table
//   answer FILE             waits for a question box, writes its text to
//                           FILE (and FILE.png), presses Yes
//   wait MS                 lets the program run for MS milliseconds
//   mark FILE               writes FILE (the test waits for it)
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextStream>
#include <QTimer>

namespace {

QString out_path(const QString& name) { return qEnvironmentVariable("VELMORA_DRIVER_OUT") + "/" + name; }

void write_file(const QString& name, const QString& text) {
    QFile f(out_path(name));
    if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
}

QMainWindow* main_window() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible()) return m;
    return nullptr;
}

QList<QTableView*> tables(QMainWindow* w) {
    QList<QTableView*> out;
    for (QTableView* t : w->findChildren<QTableView*>())
        if (t->editTriggers() != QAbstractItemView::NoEditTriggers) out << t;
    return out;
}

QString dump(QMainWindow* w) {
    QString text;
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
        if (!e->objectName().isEmpty() && !e->objectName().startsWith("qt_"))
            text += e->objectName() + "=" + e->text() + "\n";
    int k = 0;
    for (QTableView* t : tables(w)) {
        text += QString("table %1\n").arg(k++);
        QAbstractItemModel* m = t->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data(Qt::DisplayRole).toString();
            text += cells.join('|') + "\n";
        }
    }
    return text;
}

class Driver : public QObject {
public:
    Driver() {
        QFile f(qEnvironmentVariable("VELMORA_DRIVER_SCRIPT"));
        if (f.open(QIODevice::ReadOnly)) {
            QTextStream in(&f);
            while (!in.atEnd()) {
                const QString line = in.readLine();
                if (!line.trimmed().isEmpty()) lines_ << line;
            }
        }
        timer_.setInterval(50);
        connect(&timer_, &QTimer::timeout, this, &Driver::step);
        timer_.start();
    }

private:
    void step() {
        QMainWindow* w = main_window();
        if (!w || busy_) return;
        if (lines_.isEmpty()) {
            timer_.stop();
            return;
        }
        busy_ = true;
        if (run(w, lines_.first())) lines_.removeFirst();
        busy_ = false;
    }

    // Returns false to try the line again at the next tick.
    bool run(QMainWindow* w, const QString& line) {
        const QStringList words = line.split(' ');
        const QString what = words.value(0);
        if (what == "type") {
            // A modal box (an Open still in progress) waits for its answer first.
            if (QApplication::activeModalWidget()) return false;
            auto* edit = w->findChild<QLineEdit*>(words.value(1));
            if (!edit) return false;
            edit->setFocus();
            edit->end(false);
            QTest::keyClicks(edit, line.section(' ', 2));
            return true;
        }
        if (what == "cell") {
            if (QApplication::activeModalWidget()) return false;
            QTableView* t = tables(w).value(words.value(1).toInt());
            if (!t) return false;
            t->setFocus();
            t->setCurrentIndex(t->model()->index(words.value(3).toInt(), words.value(2).toInt()));
            const QString text = line.section(' ', 4);
            QTest::keyClick(t, text.at(0).toLatin1());  // opens the cell's editor
            QWidget* editor = QApplication::focusWidget();
            if (!qobject_cast<QLineEdit*>(editor)) editor = t->findChild<QLineEdit*>();
            if (!editor) return true;
            QTest::keyClicks(editor, text.mid(1));
            QTest::keyClick(editor, Qt::Key_Return);
            return true;
        }
        if (what == "dump") {
            write_file(words.value(1), dump(w));
            return true;
        }
        if (what == "answer") {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return false;
            write_file(words.value(1), box->text());
            box->grab().save(out_path(words.value(1) + ".png"));
            // The box closes after this tick, from the event loop it runs.
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            QTimer::singleShot(0, yes, [yes] { yes->click(); });
            return true;
        }
        if (what == "wait") {
            const int ms = words.value(1).toInt();
            timer_.stop();
            QTimer::singleShot(ms, this, [this] { timer_.start(); });
            return true;
        }
        if (what == "mark") {
            write_file(words.value(1), "done");
            return true;
        }
        return true;
    }

    QStringList lines_;
    QTimer timer_;
    bool busy_ = false;
};

void start_driver() {
    if (qEnvironmentVariableIsEmpty("VELMORA_DRIVER_SCRIPT")) return;
    // Created once the application object exists, owned by it.
    QTimer::singleShot(0, qApp, [] { (new Driver)->setParent(qApp); });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(start_driver)
