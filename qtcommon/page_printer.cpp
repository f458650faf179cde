#include "qtcommon/page_printer.h"

#include "common/errors.h"
#include "qtcommon/qt_canvas.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <memory>

namespace velmora::qt {

int print_printout(QPagedPaintDevice& device, Printout& printout) {
    const QPageLayout layout = device.pageLayout();
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    const QRectF full = layout.fullRect(QPageLayout::Point);
    // The page model's margins add to what the device keeps unprintable, up
    // to 10 mm from the paper's edge.
    const double device_margin = std::min({paint.left(), paint.top(), full.width() - paint.right(),
                                           full.height() - paint.bottom()});
    PageSize size;
    size.width = paint.width();
    size.height = paint.height();
    size.margin = std::max(8.0, 28.35 - device_margin);
    printout.set_page(size);

    QPainter painter;
    if (!painter.begin(&device)) return 0;
    painter.setRenderHint(QPainter::Antialiasing);
    const double dpi = device.logicalDpiX();
    QtCanvas device_canvas(&painter, dpi);
    ScaledCanvas points(device_canvas, dpi / 72.0);
    int n = 0;
    try {
        n = print_pages(printout, points, [&] { device.newPage(); });
    } catch (...) {
        painter.end();  // the job ends with what was drawn; the caller reports the error
        throw;
    }
    painter.end();
    return n;
}

void write_pdf(const std::filesystem::path& file, Printout& printout) {
    ensure_gui();
    const QString name = QString::fromStdString(file.string());
    {
        QFile probe(name);
        if (!probe.open(QIODevice::WriteOnly)) throw FileError(QCoreApplication::translate("Files", "\"%1\" cannot be opened for writing")
                                .arg(QString::fromStdString(file.string()))
                                .toStdString());
    }
    QPdfWriter pdf(name);
    pdf.setResolution(600);
    pdf.setTitle(QString::fromStdString(printout.title().project));
    pdf.setCreator(QString::fromStdString(printout.title().program));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    if (print_printout(pdf, printout) == 0) throw FileError(QCoreApplication::translate("Files", "\"%1\" could not be written")
                            .arg(QString::fromStdString(file.string()))
                            .toStdString());
}

void ensure_gui() {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "velmora";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace velmora::qt
