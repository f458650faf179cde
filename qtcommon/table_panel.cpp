#include "qtcommon/table_panel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace velmora::qt {

TablePanel make_table_panel(GridView* table, TablePanelCommands commands, QWidget* parent) {
    TablePanel panel;
    panel.widget = new QWidget(parent);
    QObject::connect(table, &GridView::context_menu_requested, panel.widget,
                     [widget = panel.widget, paste = commands.paste](const QPoint& at) {
                         QMenu menu(widget);
                         menu.addAction(QCoreApplication::translate("velmora::qt::TablePanel", "Paste"), widget, paste);
                         menu.exec(at);
                     });

    // The buttons are named after their English captions, which the windows
    // look them up by in every language.
    auto make = [&](const char* caption, std::function<void()> run) {
        auto* b = new QPushButton(QCoreApplication::translate("velmora::qt::TablePanel", caption), panel.widget);
        b->setObjectName(caption);
        QObject::connect(b, &QPushButton::clicked, panel.widget, std::move(run));
        panel.buttons << b;
        return b;
    };
    auto* bar = new QHBoxLayout;
    bar->addWidget(make(QT_TRANSLATE_NOOP("velmora::qt::TablePanel", "To Calculate"), std::move(commands.calculate)));
    bar->addStretch(1);
    bar->addWidget(make(QT_TRANSLATE_NOOP("velmora::qt::TablePanel", "Add Row"), std::move(commands.add_row)));
    bar->addWidget(make(QT_TRANSLATE_NOOP("velmora::qt::TablePanel", "Insert Row"), std::move(commands.insert_row)));
    bar->addWidget(make(QT_TRANSLATE_NOOP("velmora::qt::TablePanel", "Delete Row"), std::move(commands.delete_row)));

    auto* layout = new QVBoxLayout(panel.widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table, 1);
    layout->addLayout(bar);
    return panel;
}

TablePanel lay_out_data_tab(QWidget* tab, QWidget* plan, GridView* table, TablePanelCommands commands,
                            const std::function<void(const QString& caption)>& after_row_command) {
    const std::pair<std::function<void()>*, const char*> rows[] = {
        {&commands.add_row, QT_TRANSLATE_NOOP("velmora::qt::TablePanel", "Add Row")},
        {&commands.insert_row, QT_TRANSLATE_NOOP("velmora::qt::TablePanel", "Insert Row")},
        {&commands.delete_row, QT_TRANSLATE_NOOP("velmora::qt::TablePanel", "Delete Row")}};
    for (const auto& [row_command, caption] : rows)
        *row_command = [run = std::move(*row_command), after_row_command, caption] {
            run();
            after_row_command(QCoreApplication::translate("velmora::qt::TablePanel", caption));
        };
    TablePanel right = make_table_panel(table, std::move(commands), tab);
    auto* split = new QSplitter(Qt::Horizontal, tab);
    split->addWidget(plan);
    split->addWidget(right.widget);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(split);
    return right;
}

}  // namespace velmora::qt
