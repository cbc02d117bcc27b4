#pragma once
// The plain controls the parameter pages are built of: their design colours and sizes.
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// A value box: white, text centred, 735 twips wide.
QLineEdit* pageTextBox(const QString& name, QWidget* parent);
// A unit label: white, text centred, 735 twips wide.
QLabel* unitLabel(const QString& name, const QString& text, QWidget* parent);
// A frame with its objectName and caption.
QGroupBox* pageFrame(const QString& name, const QString& caption, QWidget* parent);
// The window of a page: caption, fixed size from its design twips, no minimise or maximise.
void setUpPageWindow(QWidget* page, const QString& caption, int widthTwips, int heightTwips);
