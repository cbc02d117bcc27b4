#pragma once
// Form_Seriennummer: edits the converter's serial number and takes it over with a write whose
// frame is marked as a serial-number write.
#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;
class BoxLeaveWatcher;
class SerialNumberPage;

class Form_Seriennummer : public QWidget {
    Q_OBJECT
public:
    explicit Form_Seriennummer(SerialNumberPage& page, QWidget* parent = nullptr);

    QLineEdit* Text_Seriennummer() const { return box_; }
    QPushButton* Command_Übernehmen() const { return accept_; }
    QPushButton* Command_Esc() const { return discard_; }
    QPushButton* Command_Schließen() const { return close_; }

signals:
    // The page was closed: the main window shows the status display again.
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void refresh();
    void onAccept();
    void onDiscard();
    void onClose();

    SerialNumberPage& page_;
    QGroupBox* frame1_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QLineEdit* box_ = nullptr;
    QPushButton* accept_ = nullptr;
    QPushButton* discard_ = nullptr;
    QPushButton* close_ = nullptr;
    BoxLeaveWatcher* leave_ = nullptr;
};
