#pragma once
// The export window: the export text of the shown trip, to be read and saved.
#include <QWidget>

class QPlainTextEdit;
class TripExport;

class Form_Fahrtaufzeichnung_Export : public QWidget {
public:
    explicit Form_Fahrtaufzeichnung_Export(TripExport& exporter, QWidget* parent = nullptr);

private:
    TripExport& export_;
    QPlainTextEdit* text_;
};
