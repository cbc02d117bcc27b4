#pragma once
// Form_Parameterübersicht: the last parameter reply byte by byte. (No Q_OBJECT: moc does not
// take the umlaut in the class name, and the form needs no signals of its own.)
#include <QWidget>
#include <functional>

class QPlainTextEdit;
class QPushButton;
class QTableWidget;
struct AppContext;

class Form_Parameterübersicht : public QWidget {
public:
    explicit Form_Parameterübersicht(AppContext& ctx, QWidget* parent = nullptr);

    // Called by "Schließen": the main window shows the status display again.
    void setOnClose(std::function<void()> f) { onClose_ = std::move(f); }

    // Command_In_Tabelle ("Bytes einlesen").
    void fillTable();

    QTableWidget* grid() const { return grid_; }
    QPlainTextEdit* text() const { return text_; }

private:
    AppContext& ctx_;
    QPlainTextEdit* text_;
    QTableWidget* grid_;
    QPushButton* read_;
    QPushButton* close_;
    std::function<void()> onClose_;
};
