#pragma once
// Form_AnlageText: the installation text of 16 characters the converter keeps with its set. The
// box holds the edit until a write takes it; leaving the box normalises the text and compares it
// with the text last loaded or sent.
#include "pages/ui/page_form.h"

class EntryWatcher;
class QLabel;
class QLineEdit;

class Form_AnlageText : public PageForm {
public:
    Form_AnlageText(EditSink& sink, Reporter& reporter, QWidget* parent = nullptr);

    QLineEdit* Text_AnlageText() const { return box_; }

    void load() override;
    bool applyPendingEdits() override;

private:
    bool leaveBox();

    EditSink& sink_;
    QLineEdit* box_ = nullptr;
    QLabel* label1_ = nullptr;
    EntryWatcher* watcher_ = nullptr;
};
