/*
 * Builds a modal-style About box. It shows the program name in bold at a larger size, the version,
 * the wrapped description, a line about the suite, and an OK button that accepts the dialog.
 */
#include "qtcommon/about_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::qt {

AboutDialog::AboutDialog(QWidget* parent, const QString& program, const QString& version,
                         const QString& description)
    : QDialog(parent) {
    setWindowTitle(tr("About %1").arg(program));
    // The program name and the version are HTML-escaped because the title is built as rich text.
    // The description is passed through unchanged.
    auto* title = new QLabel("<b>" + program.toHtmlEscaped() + "</b>", this);
    QFont f = title->font();
    // The font is scaled from the label's own point size; for example, 10 pt becomes 16 pt.
    f.setPointSizeF(f.pointSizeF() * 1.6);
    title->setFont(f);
    auto* ver = new QLabel(tr("Version %1").arg(version.toHtmlEscaped()), this);
    auto* text = new QLabel(description, this);
    text->setWordWrap(true);
    auto* suite =
        new QLabel(tr("Part of the Velmora suite of design tools for rural water and sanitation projects."), this);
    suite->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(ver);
    layout->addWidget(text);
    layout->addWidget(suite);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

}  // namespace velmora::qt
