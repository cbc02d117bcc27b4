#pragma once
// Form_Geräteparameter: speed monitoring, brake offsets, switching frequencies, the converter's
// trip recording with the longest recordable trip, and four signal inversions.
#include "pages/ui/page_form.h"

class QLabel;

class Form_Geräteparameter : public PageForm {
public:
    Form_Geräteparameter(EditSink& sink, Reporter& reporter, QWidget* parent = nullptr);

    // "max. Aufzeichnungszeit: ... s", shown for the uncompressed recording modes.
    QLabel* Label11() const { return label11_; }

private:
    void build();

    QLabel* label11_ = nullptr;
};
