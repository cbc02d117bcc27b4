#pragma once
// Form_Störstop: six check boxes choosing which faults end a trip with a latching stop.
#include "pages/ui/page_form.h"

class Form_Störstop : public PageForm {
public:
    Form_Störstop(EditSink& sink, Reporter& reporter, QWidget* parent = nullptr);
};
