#pragma once
// Form_KSM_Sonstiges: the drive settings only the service technician changes, the special
// parameters SF1 to SF7 and the mask of the converter's display-menu windows (service mode only).
#include <memory>

#include "pages_motor/ui/display_mask_box.h"
#include "pages/ui/page_form.h"

class QGridLayout;
class QLineEdit;

class Form_KSM_Sonstiges : public PageForm {
public:
    Form_KSM_Sonstiges(EditSink& sink, Reporter& reporter, QWidget* parent = nullptr);
    ~Form_KSM_Sonstiges() override;

    QLineEdit* Text_BitmaskDisplay() const { return maskBox_; }

    bool applyPendingEdits() override;

private:
    void build();
    void buildUnusedSF8(QWidget* frame, QGridLayout* grid);

    QLineEdit* maskBox_ = nullptr;
    std::unique_ptr<DisplayMaskBox> mask_;
};
