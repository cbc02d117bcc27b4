#pragma once
// The capture of a window and its print: the window is grabbed with its frame and title bar as
// it is on the screen, kept as the print form's picture, and painted on one page of the
// default printer at the top left corner of the printable area, as large as it allows without
// distortion, the page turned to landscape when the picture is wider than high.
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include "eventlog_print/line_printer.h"
#include "trip/trip_clients.h"

class FormRegistry;
class QWidget;

// The whole window of `form`: its MDI frame with the title bar when it sits in one.
QImage grabWholeWindow(QWidget& form);
// Paints `picture` fitted into the printable area of the page `painter` paints on.
void paintPictureFitted(QPainter& painter, QPrinter& printer, const QImage& picture);

class WindowPrint : public TripWindowPrint {
public:
    explicit WindowPrint(PrintQueue& queue) : queue_(&queue) {}
    void setQueue(PrintQueue& queue) { queue_ = &queue; }
    void setForms(FormRegistry& forms) { forms_ = &forms; }

    bool GrabForm(const QString& form) override;
    bool PrintPictureScaled(QString* why) override;

    // Picture1 of the print form: the last capture.
    const QImage& picture() const { return picture_; }
    static QString documentTitle() { return QStringLiteral("Lorvex4 - Fahrtaufzeichnung - Grafik"); }

private:
    PrintQueue* queue_;
    FormRegistry* forms_ = nullptr;
    QImage picture_;
};
