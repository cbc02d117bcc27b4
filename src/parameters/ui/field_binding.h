#pragma once
// Sets a form's controls from the page variables, driven by the field tables: the scroll bar,
// text box, check box or option button that a row names (by objectName) on this form. Signals
// are blocked, so no change handler runs; pages call this from their refreshFromModel().
#include <QStringList>

class QWidget;
class ParameterModel;

// Returns the controls a row of the form names that the form does not have as the kind the row
// needs, as "Form_Motorparameter.HScroll_PNenn (QScrollBar)"; empty when every one was found.
// Such a control is a fault of the tables or the form, which the caller reports.
QStringList refreshFormFromModel(QWidget* form, const ParameterModel& model);
