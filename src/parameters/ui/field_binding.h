#pragma once
// Sets a form's controls from the page variables, driven by the field tables: the scroll bar,
// text box, check box or option button that a row names (by objectName) on this form. Signals
// are blocked, so no change handler runs; pages call this from their refreshFromModel().
class QWidget;
class ParameterModel;

void refreshFormFromModel(QWidget* form, const ParameterModel& model);
