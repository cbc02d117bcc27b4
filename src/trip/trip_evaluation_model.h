#pragma once
// What the trip evaluation window shows beyond its numbers: its six copy buttons (into the
// efficiency page) are there in service mode only, as the start procedure arranges them.
struct TripEvaluationModel {
    bool copyButtonsVisible = true;   // Command1..Command6 of Form_Fahrtaufzeichnung_Auswertung
};
