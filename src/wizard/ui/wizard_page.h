#pragma once
// A page of the commissioning wizard: the window with its caption, the page's own content and,
// along the bottom, the frame with "Abbrechen", "zurück", "weiter" and "Fertigstellen". The
// buttons lead where the page order says; "zurück" and "Fertigstellen" are enabled as it says,
// and "weiter" as the page's own rule decides. The buttons never take the focus, so an entry still
// in a box is checked when a button acts, and a refused one stops the step. Enter in a box checks
// the box first and, when the entry was taken, presses the page's default button.
#include <QWidget>
#include <memory>

#include "pages/ui/page_families.h"

class EditSink;
class QPushButton;
class QVBoxLayout;
class Reporter;
class WizardFlow;

class WizardPage : public QWidget {
public:
    WizardPage(const QString& form, WizardFlow& flow, QWidget* parent = nullptr);
    ~WizardPage() override;

    const QString& form() const { return form_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* backButton() const { return back_; }
    QPushButton* forwardButton() const { return forward_; }
    QPushButton* finishButton() const { return finish_; }
    QPushButton* defaultButton() const { return default_; }
    // The value pairs and option groups of a page with fields; nullptr for the others.
    PageFamilies* families() const { return families_.get(); }

    // Shows the working copy (no change handling runs) and the state derived from it.
    virtual void showWorkingCopy();
    // What an entry into the wizard resets on this page.
    virtual void resetForEntry() {}
    // Applies an entry still held in one of the page's boxes; false when it was refused.
    bool applyPendingEntries();
    // Forgets an entry still held in a box: the box keeps its text until the next load.
    void dropPendingEntries();

protected:
    // Makes the page's value pairs and option groups from its table.
    PageFamilies& useTable(const PageTable& table, EditSink& sink, Reporter& reporter);
    // Where the page puts its frames, above the button frame.
    QVBoxLayout* content() const { return content_; }
    // The button that Enter presses ("weiter" unless the page says otherwise).
    void setDefaultButton(QPushButton* button);
    // Call once every box of the page exists.
    void watchEnter();
    // What "weiter" does beyond the page change (nothing unless a page says so).
    virtual void afterForward() {}

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildButtonFrame(QVBoxLayout* outer);
    void pressDefault();

    QString form_;
    WizardFlow& flow_;
    std::unique_ptr<PageFamilies> families_;
    QVBoxLayout* content_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
    QPushButton* finish_ = nullptr;
    QPushButton* default_ = nullptr;
};

// A pair's design value: bar and box set without a change handling.
void setDesignValue(ValuePair& pair, int value, const QString& text);
// A caption wider than its bar widens the bar to it, so the box stays beside the bar and the
// caption is not cut.
void fitBarToCaption(ValuePair& pair);
// Enables or disables a pair with its caption and unit labels.
void enablePair(ValuePair& pair, bool on);

// A box without a bar (a computed or shown-only value) with its caption and unit label, laid
// out as a value pair: the caption above where the bar would stand, the unit above the box. The
// box is reparented into the cell.
class QLineEdit;
QWidget* boxCell(QLineEdit* box, const QString& captionName, const QString& caption,
                 const QString& unitName, const QString& unit, QWidget* parent);
// A box that only shows a value: read-only, the arrow pointer.
QLineEdit* shownOnlyBox(const QString& name, QWidget* parent);

// A label as the wizard pages write their texts: wrapped, in the page's font.
class QLabel;
QLabel* wizardText(const QString& name, const QString& text, QWidget* parent);
// A boxed hint: wrapped text on a coloured ground.
QLabel* wizardHint(const QString& name, const QString& text, QWidget* parent);
