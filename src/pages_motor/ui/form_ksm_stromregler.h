#pragma once
// Form_KSM_Stromregler: the gains of the field-forming (Id) and torque-forming (Iq) current
// controllers and the limit of their integral part (service mode only).
#include "pages/ui/page_form.h"

class Form_KSM_Stromregler : public PageForm {
public:
    Form_KSM_Stromregler(EditSink& sink, Reporter& reporter, QWidget* parent = nullptr);
};
