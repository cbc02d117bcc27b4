/*
 * Captures a form that is on the screen and prints it alone on one PDF page for the default queue.
 * GrabForm must have stored a picture before PrintPictureScaled can print. PrintPictureScaled
 * chooses the page orientation from the picture's shape, paints the picture fitted, and submits
 * the file. Each failure returns false with a German reason. The temporary folder lives only for
 * that call and is removed when it returns.
 */
#include "eventlog_print/ui/window_print.h"

#include <QFile>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include "common/reporting.h"
#include "common/ui/form_registry.h"
#include "eventlog_print/picture_fit.h"
#include "eventlog_print/ui/line_printer_qt.h"

QImage grabWholeWindow(QWidget& form)
{
    QWidget* window = &form;
    // A form inside an MDI area is grabbed through its subwindow, so the frame and title bar are
    // in the picture.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form.parentWidget()))
        window = sub;
    return window->grab().toImage();
}

void paintPictureFitted(QPainter& painter, QPrinter& printer, const QImage& picture)
{
    // The printable area is in device pixels at the printer's resolution. The fitted size is
    // measured against it.
    const QSizeF printable = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const QSizeF painted = fittedPictureSize(QSizeF(picture.size()), printable);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Drawn from the paint rectangle's origin, which is the top left of the printable area. Smooth
    // transformation softens the scaling of the screen pixels.
    painter.drawImage(QRectF(QPointF(0, 0), painted), picture);
}

bool WindowPrint::GrabForm(const QString& form)
{
    QWidget* widget = forms_ ? forms_->existing(form) : nullptr;
    if (!widget || !widget->isVisible())
        return false;   // only a window on the screen can be captured
    picture_ = grabWholeWindow(*widget);
    return !picture_.isNull();
}

bool WindowPrint::PrintPictureScaled(QString* why)
{
    // why may be null: the reason is then dropped, but the result is still false.
    const auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (picture_.isNull())
        return fail(QStringLiteral("Es ist kein Fenster aufgenommen"));
    const QString destination = queue_->defaultDestination();
    if (destination.isEmpty())
        return fail(QStringLiteral("Es ist kein Standard-Drucker eingerichtet"));
    QTemporaryDir folder;
    if (!folder.isValid())
        return fail(QStringLiteral("Kein Platz für den Druckauftrag (") + folder.errorString() + QLatin1Char(')'));
    const QString file = folder.filePath(QStringLiteral("Grafik.pdf"));
    const auto orientation = pictureOrientation(picture_.size()) == PageOrientation::Landscape
                                 ? QPageLayout::Landscape
                                 : QPageLayout::Portrait;
    auto printer = queuePdfPrinter(destination, file, documentTitle(), orientation);
    QPainter painter;
    if (!painter.begin(printer.get()))
        return fail(QStringLiteral("Der Druck kann nicht beginnen"));
    paintPictureFitted(painter, *printer, picture_);
    // On failure the printer is aborted and the file removed, so no partial PDF reaches the queue.
    if (!painter.end() || printer->printerState() == QPrinter::Error) {
        printer->abort();
        QFile::remove(file);
        return fail(QStringLiteral("Das Dokument kann nicht abgeschlossen werden"));
    }
    try {
        queue_->submit(destination, file, documentTitle());
    } catch (const AppError& e) {
        return fail(e.description(false));   // the reasons of this print are German words
    }
    return true;
}
