/*
 * Holds the parameter sheet as constant data. Each PrintedValue joins a bilingual label with a
 * model variable, a divisor, a format pattern, a unit and, for some, a value column. PrintedLine
 * arrays put one or two values on a printed line, and Script lists the SheetStepRow steps that
 * printParameterSheet runs in order. Every table is constexpr with static storage, so the pointers
 * in PrintedLine and the spans in the rows stay valid for the whole run. Where German and English
 * differ in pairing or blank counts, the script holds both variants, tagged by language.
 */
#include "eventlog_print/parameter_printout_layout.h"

namespace {
// Builds a LangText whose German and English texts are the same pointer, for units and labels that
// do not change with the language.
constexpr LangText same(const char16_t* t) { return {t, t}; }
// Unitless still prints its brackets as a unit item, unlike NoUnit below.
constexpr LangText Unitless = same(u"[ ]");
constexpr LangText Ms = same(u"[ms]");
constexpr LangText Percent = same(u"[%]");
constexpr LangText Cm = same(u"[cm]");
constexpr LangText CmS = same(u"[cm/s]");
constexpr LangText CmS2 = same(u"[cm/s²]");
constexpr LangText Mm = same(u"[mm]");
constexpr LangText Kg = same(u"[kg]");
constexpr LangText Hz = same(u"[Hz]");
constexpr LangText Rpm = same(u"[1/min.]");
constexpr LangText Ratio = same(u"[1:n]");
constexpr LangText MOhm = same(u"[mOhm]");
constexpr LangText MH = same(u"[mH]");
constexpr LangText Digit = same(u"[digit]");
// A value-initialised LangText, used by CalibrationMode and SF7; addValue adds a unit item only
// when isSet() holds for the row's unit.
constexpr LangText NoUnit = {};

// ---- installation ---------------------------------------------------------------------------
constexpr PrintedValue EncoderPulses{{u"Drehzahlgeber ", u"Inc. Sensor "}, Var::ParEncoderPulsesPerRev, 1, u"0000", {u"[Inkremente]", u"[ ]"}};
// Divisor 10: a raw model value of 125 is divided in printedValueText to 12.5 and then shaped by
// the pattern.
constexpr PrintedValue DoorRelease{{u"Freigabe Tür ", u"door opening speed "}, Var::ParDoorReleaseSpeed, 10, u"#0.00", CmS};
constexpr PrintedValue EncoderTracks{{u"Drehzahlgeber ", u"Sensor Tracks "}, Var::ParEncoderTracks, 1, u"0", {u"[Spuren]", u"[ ]"}};
// Divisor 1 leaves the raw value unchanged, so only the pattern shapes the printed text.
constexpr PrintedValue SignalDelay{{u"Signallaufzeit ", u"sig. delay time "}, Var::ParSignalDelay, 1, u"##00", Ms};
constexpr PrintedValue BrakingV3{{u"Bremsweg v3 ", u"brake dist. v3 "}, Var::ParBrakingDistanceV3, 10, u"#000", Cm};
constexpr PrintedValue SignalChange{{u"Signalwechselzeit ", u"sig. change time "}, Var::ParSignalChangeTime, 1, u"###0", Ms};
constexpr PrintedValue BrakingV2{{u"Bremsweg v2 ", u"brake dist. v2 "}, Var::ParBrakingDistanceV2, 10, u"#000", Cm};
constexpr PrintedValue StopTolerance{{u"Haltetoleranz ", u"stop tolerance "}, Var::ParStopTolerance, 1, u"###0", Mm};
constexpr PrintedValue BrakingV1{{u"Bremsweg v1 ", u"brake dist. v1 "}, Var::ParBrakingDistanceV1, 10, u"#000", Cm};
constexpr PrintedValue RatedLoad{{u"Nennlast  ", u"nominal load  "}, Var::ParRatedLoad, 1, u"###0", Kg};
constexpr PrintedValue StoppingV0{{u"Halteweg v0 ", u"stop dist. v0 "}, Var::ParStoppingDistanceV0, 10, u"#0.00", Cm};
constexpr PrintedValue CarWeight{{u"Kabinengewicht ", u"cabin weight "}, Var::ParCarWeight, 1, u"###0", Kg};
constexpr PrintedValue DoorZone{{u"Türzone (Korrektur) ", u"doorzone (Korrektur) "}, Var::ParDoorZoneCorrection, 1, u"000", Mm};
constexpr PrintedValue Inertia{{u"J-Motor/Antrieb  ", u"J motor/drive  "}, Var::ParDriveInertia, 1000, u"#0.000", same(u"[kg m²]")};

// Seven two-value lines. The first value of each pair takes the Left, LeftValue and LeftUnit
// columns, the second the Right, RightValue and RightUnit columns.
constexpr PrintedLine Installation[] = {
    {&EncoderPulses, &DoorRelease}, {&EncoderTracks, &SignalDelay}, {&BrakingV3, &SignalChange},
    {&BrakingV2, &StopTolerance},   {&BrakingV1, &RatedLoad},       {&StoppingV0, &CarWeight},
    {&DoorZone, &Inertia},
};

// ---- calibration ----------------------------------------------------------------------------
constexpr PrintedValue CalibrationMode{{u"gewählter Modus", u"calibration mode"}, Var::ParCalibrationMode, 1, u"0", NoUnit};
constexpr PrintedValue Sheave{{u"Treibscheibendurchmesser", u"drive wheel diam."}, Var::ParSheaveDiameter, 1, u"#000", Mm};
constexpr PrintedValue CalibrationCarSpeed{{u"Kabinengeschwindigkeit", u"cabin speed"}, Var::ParCalibrationCarSpeed, 10, u"#00.0", CmS};
// Divisor 10: a raw 35 prints from the value 3.5.
constexpr PrintedValue Gear{{u"Getriebeübersetzung", u"transmission: ratio"}, Var::ParGearRatio, 10, u"###0.00", Ratio};
constexpr PrintedValue CalibrationMotorSpeed{{u"Motordrehzahl", u"motor revolution"}, Var::ParCalibrationMotorSpeed, 1, u"0000", Rpm};
constexpr PrintedValue Suspension{{u"ÜbersetzungAufhängung", u"suspension: ratio"}, Var::ParSuspensionRatio, 1, u"###0", Ratio};
constexpr PrintedValue LearningTrip{{u"Strecke-Lernfahrt", u"teached dist."}, Var::ParLearningTripDistance, 1, u"#000", Mm};
// The trailing 40 is the value column used when this value stands alone. printLine puts the number
// there instead of LeftValue, while label and unit keep Left and LeftUnit. The other single-value
// rows keep the struct's default.
constexpr PrintedValue Pulses{{u"Impulse", u"last drive incr."}, Var::ParCalibrationPulses, 1, u"00000000", same(u"[Imp]"), 40};

// A null second pointer makes printLine take its single-value path, which uses the value's own
// valueColumn.
constexpr PrintedLine CalibrationLine1[] = {{&CalibrationMode, nullptr}};
// Each pair sits under the Left and Right labels of the two-part sub-heading before it in the
// script. Suspension stands alone on the last line.
constexpr PrintedLine CalibrationModes12[] = {{&Sheave, &CalibrationCarSpeed}, {&Gear, &CalibrationMotorSpeed}, {&Suspension, nullptr}};
// Both calibration blocks are printed in every case; no step looks at which mode the model holds.
constexpr PrintedLine CalibrationMode3[] = {{&LearningTrip, nullptr}, {&Pulses, nullptr}};

// ---- motor: the two languages pair the values differently ------------------------------------
constexpr PrintedValue RatedPower{{u"Nennleistung", u"rated power"}, Var::ParRatedPower, 100, u"##0.0", same(u"[kW]")};
// The slip row reads ParSyncSpeed from the model as well, directly and not through this object.
constexpr PrintedValue SyncSpeed{{u"Synchrondrehzahl", u"sync. rpm"}, Var::ParSyncSpeed, 1, u"#000", Rpm};
constexpr PrintedValue RatedVoltage{{u"Nennspannung", u"rated voltage"}, Var::ParRatedVoltage, 1, u"#000", same(u"[V]")};
constexpr PrintedValue StatorResistance{{u"Statorwiderstand", u"stator resist."}, Var::ParStatorResistance, 1, u"##00", MOhm};
// Divisor 10: a raw 123 becomes 12.3 before formatting.
constexpr PrintedValue RatedCurrent{{u"Nennstrom", u"rated current"}, Var::ParRatedCurrent, 10, u"###0.0", same(u"[A]")};
constexpr PrintedValue Compute{{u"Berechnen", u"calculate"}, Var::ParComputeEquivalentData, 1, u"0", Unitless};
// Divisor 100: a raw 85 becomes 0.85 before formatting.
constexpr PrintedValue PowerFactor{{u"cos(phi)-Nenn", u"cos(phi)"}, Var::ParRatedPowerFactor, 100, u"0.00", Unitless};
constexpr PrintedValue RotorResistance{{u"Rotorwiderstand", u"rotor resist."}, Var::ParRotorResistance, 1, u"##00", MOhm};
constexpr PrintedValue RatedFrequency{{u"Nennfrequenz", u"nom. frequency"}, Var::ParRatedFrequency, 1, u"00", Hz};
constexpr PrintedValue MainInductance{{u"Koppelinduktivität", u"main inuct. Lm"}, Var::ParMainInductance, 10, u"##00.0", MH};
constexpr PrintedValue RatedSpeed{{u"Nenndrehzahl", u"nominal rpm"}, Var::ParRatedSpeed, 1, u"#000", Rpm};
constexpr PrintedValue StatorInductance{{u"Statorinduktivität", u"stator induct. LS"}, Var::ParStatorInductance, 10, u"##00.0", MH};
constexpr PrintedValue PolePairs{{u"Polpaarzahl", u"pairs of poles"}, Var::ParPolePairs, 1, u"#0", same(u"[p]")};
constexpr PrintedValue RotorInductance{{u"Rotorinduktivität", u"rotor induct. LR"}, Var::ParRotorInductance, 10, u"##00.0", MH};
// The empty variable selects the slip formula in printedValueText. The divisor of 1 is not used
// there, and the pattern shapes the computed percentage.
constexpr PrintedValue Slip{{u"Schlupf", u"slip"}, std::nullopt, 1, u"#0.00", same(u"[%]")};
constexpr PrintedValue ExcitationFlux{{u"Erregerfluß", u"exitation flux"}, Var::ParExcitationFlux, 1, u"#000", same(u"[mVs]")};

// The German and English motor tables hold the same sixteen values in different pairings. The
// script tags each table with its language, so exactly one is printed.
constexpr PrintedLine MotorGerman[] = {
    {&RatedPower, &SyncSpeed},  {&RatedVoltage, &StatorResistance}, {&RatedCurrent, &Compute},
    {&PowerFactor, &RotorResistance}, {&RatedFrequency, &MainInductance},
    {&RatedSpeed, &StatorInductance}, {&PolePairs, &RotorInductance}, {&Slip, &ExcitationFlux},
};
// Kept in step with MotorGerman: a value added to only one of the two tables prints in that
// language alone.
constexpr PrintedLine MotorEnglish[] = {
    {&RatedPower, &RatedVoltage}, {&RatedCurrent, &PowerFactor}, {&RatedFrequency, &PolePairs},
    {&RatedSpeed, &SyncSpeed},    {&Slip, &StatorResistance},    {&Compute, &RotorResistance},
    {&MainInductance, &ExcitationFlux}, {&StatorInductance, &RotorInductance},
};

// ---- device ---------------------------------------------------------------------------------
constexpr PrintedValue Overspeed{{u"Überdrehzahl", u"overspeed"}, Var::ParOverspeedLimit, 10, u"##00", CmS};
// Divisor 10, as for the other speeds given in cm/s.
constexpr PrintedValue SpeedDeviation{{u"Differenzgeschwindigkeit", u"v - diff. max."}, Var::ParMaxSpeedDeviation, 10, u"##00", CmS};
constexpr PrintedValue DecelControl{{u"Verzögerungskontrolle", u"brake cont. speed"}, Var::ParDecelControlSpeed, 10, u"##00", CmS};
constexpr PrintedValue BrakeRelease{{u"Bremse lösen", u"brake release: +/-"}, Var::ParBrakeReleaseOffsetSigned, 1, u"##0", Ms};
constexpr PrintedValue BrakeApply{{u"Bremseinfall", u"brake put on: +/-"}, Var::ParBrakeApplyOffsetSigned, 1, u"##0", Ms};
constexpr PrintedValue MaxSwitching{{u"max. Taktfrequenz", u"max. clock freq."}, Var::ParMaxSwitchingFreq, 1, u"#0000", Hz};
constexpr PrintedValue SwitchingAtRated{{u"Taktfreq. bei INenn", u"clock/rated cur."}, Var::ParSwitchingFreqAtRatedCurrent, 1, u"#0000", Hz};
constexpr PrintedValue RecordInterval{{u"Fahrtaufzeichnungszeit", u"store intervalls"}, Var::ParTripRecordInterval, 1, u"#00", Ms};
constexpr PrintedValue RecordMode{{u"Fahrtaufzeichnungsmodus", u"store mode"}, Var::ParTripRecordMode, 1, u"0", Unitless};
constexpr PrintedValue DoorRelay{{u"Invertierung Türrelais", u"invert door relay"}, Var::ParInvertDoorRelay, 1, u"0", Unitless};
constexpr PrintedValue TachoDirection{{u"Invertierung; Tacho", u"invert; sensor  up/dn"}, Var::ParInvertTachoDirection, 1, u"0", Unitless};
constexpr PrintedValue MotorDirection{{u"Invertierung Richtung", u"invert direction up/dn"}, Var::ParInvertMotorDirection, 1, u"0", Unitless};
constexpr PrintedValue CorrectionSignal{{u"Invertierung Korrektursignal", u"invert correction signal"}, Var::ParInvertCorrectionSignal, 1, u"0", Unitless};

// DecelControl sits alone on its line, so its number goes to its valueColumn.
constexpr PrintedLine Device[] = {
    {&Overspeed, &SpeedDeviation}, {&DecelControl, nullptr},      {&BrakeRelease, &BrakeApply},
    {&MaxSwitching, &SwitchingAtRated}, {&RecordInterval, &RecordMode},
    {&DoorRelay, &TachoDirection}, {&MotorDirection, &CorrectionSignal},
};

// ---- travel: English prints the deceleration at v0 beside v0 ----------------------------------
constexpr PrintedValue SpeedV3{{u"Geschwindigkeit v3", u"speed v3"}, Var::ParSpeedV3, 10, u"##0", CmS};
constexpr PrintedValue SpeedV2{{u"Geschwindigkeit v2", u"speed v2"}, Var::ParSpeedV2, 10, u"##0", CmS};
constexpr PrintedValue AccelV3{{u"Beschleunigung v3", u"acceleration v3"}, Var::ParAccelerationV3, 10, u"##0", CmS2};
constexpr PrintedValue AccelV2{{u"Beschleunigung v2", u"acceleration v2"}, Var::ParAccelerationV2, 10, u"##0", CmS2};
constexpr PrintedValue DecelV3{{u"Verzögerung v3", u"deceleration v3"}, Var::ParDecelerationV3, 10, u"0", CmS2};
constexpr PrintedValue DecelV2{{u"Verzögerung v2", u"deceleration v2"}, Var::ParDecelerationV2, 10, u"##0", CmS2};
constexpr PrintedValue SpeedV1{{u"Geschwindigkeit v1", u"speed v1"}, Var::ParSpeedV1, 10, u"##0", CmS};
constexpr PrintedValue StartSpeed{{u"Geschwindigkeit vStart", u"speed vStart"}, Var::ParStartSpeed, 10, u"##0.0", CmS};
constexpr PrintedValue AccelV1{{u"Beschleunigung v1", u"acceleration v1"}, Var::ParAccelerationV1, 10, u"##0", CmS2};
constexpr PrintedValue StartAccel{{u"Beschleunigung Startrampe", u"acceleration start-ramp"}, Var::ParStartAcceleration, 10, u"##0", CmS2};
constexpr PrintedValue DecelV1{{u"Verzögerung v1", u"deceleration v1"}, Var::ParDecelerationV1, 10, u"0", CmS2};
constexpr PrintedValue StartRampTime{{u"Zeit Startrampe", u"time start-ramp"}, Var::ParStartRampTime, 1, u"##0", Ms};
constexpr PrintedValue SpeedV0{{u"Geschwindigkeit v0", u"speed v0"}, Var::ParSpeedV0, 10, u"##0.0", CmS};
// The German label is empty because this value appears only in Travel7English; the German v0 line
// leaves it out.
constexpr PrintedValue DecelV0{{u"", u"deceleration v0"}, Var::ParDecelerationV0, 10, u"##0.0", CmS2};
constexpr PrintedValue SpeedVN{{u"Geschwindigkeit vN", u"speed vN"}, Var::ParSpeedVN, 10, u"##0.0", CmS};
constexpr PrintedValue SpeedVR{{u"Geschwindigkeit vR", u"speed vR"}, Var::ParSpeedVR, 10, u"##0", CmS};
constexpr PrintedValue AccelCurve{{u"Beschleunigungskurve", u"acceleration curve"}, Var::ParAccelCurveShape, 1, u"0", Unitless};
constexpr PrintedValue AccelRounding{{u"Beschleunigungsverrundung", u"acceleration shape"}, Var::ParAccelRounding, 1, u"##0", Percent};
constexpr PrintedValue DecelCurve{{u"Verzögerungskurve", u"deceleration curve"}, Var::ParDecelCurveShape, 1, u"0", Unitless};
constexpr PrintedValue DecelRounding{{u"Verzögerungsverrundung", u"deceleration shape"}, Var::ParDecelRounding, 1, u"##0", Percent};

// Line groups of the travel section; the script separates most of them with single blank
// statements.
constexpr PrintedLine Travel1to3[] = {{&SpeedV3, &SpeedV2}, {&AccelV3, &AccelV2}, {&DecelV3, &DecelV2}};
constexpr PrintedLine Travel4to6[] = {{&SpeedV1, &StartSpeed}, {&AccelV1, &StartAccel}, {&DecelV1, &StartRampTime}};
// The script picks one of these two by language. German prints v0 alone through its valueColumn,
// and English prints it paired with DecelV0.
constexpr PrintedLine Travel7German[] = {{&SpeedV0, nullptr}};
constexpr PrintedLine Travel7English[] = {{&SpeedV0, &DecelV0}};
// Printed straight after the v0 line, with no blank statement between.
constexpr PrintedLine Travel8[] = {{&SpeedVN, &SpeedVR}};
constexpr PrintedLine Travel9to10[] = {{&AccelCurve, &AccelRounding}, {&DecelCurve, &DecelRounding}};

// ---- speed controller -----------------------------------------------------------------------
constexpr PrintedValue Kp{same(u"Kp"), Var::ParSpeedCtrlKp, 1, u"##0", Percent};
// Ki is a time in ms, unlike the percentage gains around it.
constexpr PrintedValue Ki{same(u"Ki"), Var::ParSpeedCtrlKi, 1, u"###0", Ms};
constexpr PrintedValue Kd{same(u"Kd"), Var::ParSpeedCtrlKd, 1, u"##0", Percent};
constexpr PrintedValue Jerk{{u"K-Ruck", u"K-jerk"}, Var::ParSpeedCtrlJerk, 1, u"##0", Percent};
constexpr PrintedValue Friction{{u"Reibungskoeffizient", u"friction coeff."}, Var::ParSpeedCtrlFriction, 1, u"##0", Percent};
constexpr PrintedValue ILimit{same(u"i-Limit"), Var::ParSpeedCtrlILimit, 1, u"##0", Percent};
constexpr PrintedValue StartKp{{u"Anfahr-Kp", u"start speed - Kp"}, Var::ParStartKp, 1, u"##0", Percent};
// The start Ki is a time in ms, printed with its own unit.
constexpr PrintedValue StartKi{{u"Anfahr_Ki", u"start speed - Ki"}, Var::ParStartKi, 1, u"##0", Ms};
constexpr PrintedValue TorqueUp{{u"Startmoment Auf", u"start torque UP"}, Var::ParStartTorqueUpSigned, 1, u"##0", Percent};
constexpr PrintedValue TorqueDown{{u"Startmoment Ab", u"start torque DN"}, Var::ParStartTorqueDownSigned, 1, u"##0", Percent};
constexpr PrintedValue FluxBoost{{u"Flussanhebung (f=0)", u"incr. flux @ f=0"}, Var::ParFluxBoostF0, 1, u"##0", Percent};
// The encoderless values reuse labels of the encoder set (Kd, jerk, flux boost) but read their own
// ParSensorless variables.
constexpr PrintedValue Kv{same(u"Kv"), Var::ParSensorlessKv, 1, u"##0", Percent};
constexpr PrintedValue SensorlessKd{same(u"Kd"), Var::ParSensorlessKd, 1, u"##0", Percent};
constexpr PrintedValue SensorlessJerk{{u"KRuck", u"K-jerk"}, Var::ParSensorlessJerk, 1, u"##0", Percent};
constexpr PrintedValue SensorlessFlux{{u"Flussanhebung (f=0)", u"incr. flux @ f=0"}, Var::ParSensorlessFluxBoost, 1, u"##0", Percent};

// Six lines under the with-encoder sub-heading; FluxBoost stands alone on the last one.
constexpr PrintedLine WithEncoder[] = {
    {&Kp, &Ki}, {&Kd, &Jerk}, {&Friction, &ILimit}, {&StartKp, &StartKi}, {&TorqueUp, &TorqueDown},
    {&FluxBoost, nullptr},
};
// Two pairs under the without-encoder sub-heading.
constexpr PrintedLine WithoutEncoder[] = {{&Kv, &SensorlessKd}, {&SensorlessJerk, &SensorlessFlux}};

// ---- fault stop -----------------------------------------------------------------------------
constexpr PrintedValue StopAll{{u"Störstop", u"halt @ all errors"}, Var::ParStopOnAnyFault, 1, u"0", Unitless};
// The six fault-stop flags share divisor 1, pattern "0" and the bracket unit, so they print alike.
constexpr PrintedValue StopSlow{{u"Stop_zu_langsam", u"halt @ too slow"}, Var::ParStopTooSlow, 1, u"0", Unitless};
constexpr PrintedValue StopFast{{u"Stop_zu_schnell", u"halt @ too fast"}, Var::ParStopTooFast, 1, u"0", Unitless};
constexpr PrintedValue StopDecel{{u"Stop_Verzögerungskontrolle", u"halt @ brake contr."}, Var::ParStopDecelControl, 1, u"0", Unitless};
constexpr PrintedValue StopStartTime{{u"Stop_Startzeit_überschritten", u"halt @ start time >>"}, Var::ParStopStartTimeExceeded, 1, u"0", Unitless};
constexpr PrintedValue StopOverspeed{{u"Stop_Überdrehzahl", u"halt @ overspeed"}, Var::ParStopOverspeed, 1, u"0", Unitless};

// Three pairs; none stands alone, so valueColumn plays no part here.
constexpr PrintedLine FaultStop[] = {{&StopAll, &StopSlow}, {&StopFast, &StopDecel}, {&StopStartTime, &StopOverspeed}};

// ---- modem texts ----------------------------------------------------------------------------
constexpr PrintedText Modem[] = {
    {{u"Modeminitialisierung", u"modem init. string"}, Var::ParModemInitString},
    {{u"Wählstring", u"modem dial-up string"}, Var::ParModemDialString},
    {{u"Telefonnummer", u"phone number"}, Var::ParModemPhoneNumber},
};

// ---- service pages --------------------------------------------------------------------------
constexpr PrintedValue IdKp{same(u"Id-Kp"), Var::ParCurrentCtrlIdKp, 1, u"##0", Percent};
// The current-controller and miscellaneous values are reached only through service() rows, so they
// print only in service mode.
constexpr PrintedValue IdKi{same(u"Id-Ki"), Var::ParCurrentCtrlIdKi, 1, u"###0", Ms};
constexpr PrintedValue IqKp{same(u"Iq-Kp"), Var::ParCurrentCtrlIqKp, 1, u"##0", Percent};
constexpr PrintedValue IqKi{same(u"Iq-Ki"), Var::ParCurrentCtrlIqKi, 1, u"###0", Ms};
constexpr PrintedValue CurrentILimit{same(u"i-Limit"), Var::ParCurrentCtrlILimit, 1, u"##0", Percent};

// CurrentILimit stands alone on the last line.
constexpr PrintedLine CurrentController[] = {{&IdKp, &IdKi}, {&IqKp, &IqKi}, {&CurrentILimit, nullptr}};

// The Signed variable is divided and formatted like any other; any sign comes from the model
// value.
constexpr PrintedValue Bitmask{same(u"Bitmask Display"), Var::ParBitmaskSigned, 1, u"####0", Unitless};
constexpr PrintedValue DeadTime{{u"Totzeitkompensation", u"dead-time comp."}, Var::ParDeadTimeCompensation, 1, u"##0", Percent};
constexpr PrintedValue MaxSlipFrequency{{u"max. Schlupffrequenz", u"f-slip max."}, Var::ParMaxSlipFrequency, 1, u"##0", Hz};
constexpr PrintedValue GeneratorSlip{{u"gen. Schlupffaktor", u"f-slip max."}, Var::ParGeneratorSlipFactor, 1, u"##0", Percent};
constexpr PrintedValue SlipDeviation{same(u"ds_II_Nenn2"), Var::ParSlipDeviation, 1, u"##0", Percent};
constexpr PrintedValue TorqueRaise{{u"Startmoment", u"start torque"}, Var::ParStartTorqueRaise, 1, u"##0", Percent};
constexpr PrintedValue DelayStart{same(u"Delay Start"), Var::ParMagnetisingDelay, 1, u"###0", Ms};
constexpr PrintedValue DelayStop{same(u"Delay Stop"), Var::ParDemagnetisingDelay, 1, u"###0", Ms};
constexpr PrintedValue Kt{{u"Drehzahlregler-Kt", u"rev. contr.-Kt"}, Var::ParSpeedCtrlKt, 1, u"###0", Ms};
// SF1 to SF6 carry the [digit] unit, while SF7 uses NoUnit.
constexpr PrintedValue SF1{same(u"SF1"), Var::ParSpecialSF1, 1, u"####0", Digit};
constexpr PrintedValue SF2{same(u"SF2 "), Var::ParSpecialSF2, 1, u"####0", Digit};
constexpr PrintedValue SF3{same(u"SF3"), Var::ParSpecialSF3, 1, u"####0", Digit};
constexpr PrintedValue SF4{same(u"SF4"), Var::ParSpecialSF4, 1, u"####0", Digit};
constexpr PrintedValue SF5{same(u"SF5"), Var::ParSpecialSF5, 1, u"####0", Digit};
constexpr PrintedValue SF6{same(u"SF6"), Var::ParSpecialSF6, 1, u"####0", Digit};
constexpr PrintedValue SF7{same(u"SF7"), Var::ParSpecialSF7, 1, u"####0", NoUnit};

// Nine lines; Kt and SF7 stand alone and so use their valueColumn.
constexpr PrintedLine Miscellaneous[] = {
    {&Bitmask, &DeadTime}, {&MaxSlipFrequency, &GeneratorSlip}, {&SlipDeviation, &TorqueRaise},
    {&DelayStart, &DelayStop}, {&Kt, nullptr}, {&SF1, &SF2}, {&SF3, &SF4}, {&SF5, &SF6},
    {&SF7, nullptr},
};

// ---- the script -----------------------------------------------------------------------------
using S = SheetStep;
// A blank step with one count per language. printParameterSheet issues that many empty print
// statements. Example: blank(2, 1) gives German two statements and English one, and blank(0, 1)
// gives German none.
constexpr SheetStepRow blank(int german, int english) { return {.step = S::Blank, .german = german, .english = english}; }
constexpr SheetStepRow blanks(int n) { return blank(n, n); }
// The size travels in the german field, which printParameterSheet reads for both languages.
constexpr SheetStepRow fontSize(int size) { return {.step = S::FontSize, .german = size}; }
// Prints the SheetText::Rule text at Col::Left as an ordinary line.
constexpr SheetStepRow rule() { return {.step = S::Rule}; }
// A bold heading with one label per language.
constexpr SheetStepRow heading(const char16_t* de, const char16_t* en)
{
    return {.step = S::Heading, .a = {de, en}};
}
// A sub-heading with an optional second label. When b.isSet() is false, printParameterSheet prints
// only the first label, at Col::Left.
constexpr SheetStepRow sub(LangText a, LangText b = {}) { return {.step = S::SubHeading, .a = a, .b = b}; }
// The span views one of the static tables above. The default Both means applies() filters the row
// only by service mode.
constexpr SheetStepRow lines(std::span<const PrintedLine> l, StepLanguage lang = StepLanguage::Both)
{
    return {.step = S::Lines, .lines = l, .language = lang};
}
// Returns a copy with serviceOnly set. applies() skips such rows unless SheetInputs.serviceMode is
// set, whatever their language.
constexpr SheetStepRow service(SheetStepRow row)
{
    row.serviceOnly = true;
    return row;
}

// Run in order by printParameterSheet, so the order is the printed layout. Each fontSize step
// precedes the lines it governs because LinePrinter measures columns and line height with the font
// current at print time. The very first statement begins the document, NewPage separates the two
// pages, and EndDoc sends the document. Outside service mode the service rows drop out, so the
// eighteen blank statements before the page 2 footer follow straight after the modem block's rule.
constexpr SheetStepRow Script[] = {
    // Page 1: title and header.
    fontSize(16), blanks(2), {.step = S::Title}, fontSize(8),
    blanks(2), {.step = S::Header}, blanks(1),
    // Installation.
    rule(), heading(u"Anlagenparameter", u"General Settings"), blanks(1), lines(Installation),
    // Calibration.
    blanks(1), rule(), heading(u"Streckeneichung", u"Calibration"), blanks(1), lines(CalibrationLine1),
    blanks(1), sub({u"Modus 1:", u"mode 1:"}, {u"Modus 2:", u"mode 2:"}), lines(CalibrationModes12),
    blanks(1), sub({u"Modus 3:", u"mode 3:"}), lines(CalibrationMode3),
    // Motor.
    blanks(1), rule(), heading(u"Motorparameter", u"motor parameter"), blank(2, 1),
    lines(MotorGerman, StepLanguage::GermanOnly), lines(MotorEnglish, StepLanguage::EnglishOnly),
    // Device.
    blank(0, 1), rule(), heading(u"Geräteparameter", u"device parameter"), blanks(1), lines(Device),
    // Travel.
    blanks(1), rule(), heading(u"Fahrparameter", u"speed settings"), blanks(1), lines(Travel1to3),
    blanks(1), lines(Travel4to6),
    blanks(1), lines(Travel7German, StepLanguage::GermanOnly), lines(Travel7English, StepLanguage::EnglishOnly),
    lines(Travel8),
    blanks(1), lines(Travel9to10),
    // Page 1 ends.
    blank(1, 2), rule(), blanks(2), {.step = S::Footer, .a = {u"Seite 1", u"page 1"}}, {.step = S::NewPage},

    // Page 2: title, speed controller.
    fontSize(16), blanks(2), {.step = S::Title}, fontSize(8),
    rule(), heading(u"Drehzahlregler", u"revolution controller"), blanks(1),
    sub({u"mit Geber:", u"operation with incremental sensor:"}), lines(WithEncoder),
    blanks(1), sub({u"ohne Geber:", u"operation without incremental sensor:"}), lines(WithoutEncoder),
    // Fault stop.
    blanks(2), rule(), heading(u"Störstop", u"system malfunction"), blanks(1), lines(FaultStop),
    // Modem: the first blank statement ends the last text line.
    blanks(2), rule(), heading(u"Modemwahl", u"modem: data-link"), blanks(1),
    {.step = S::TextLines, .texts = Modem}, blanks(2), rule(),
    // Service mode: current controller and miscellaneous.
    service(heading(u"Stromregler", u"current controller")), service(blanks(1)),
    service(lines(CurrentController)), service(blanks(2)), service(rule()),
    service(heading(u"Sonstige Parameter", u"miscellaneous")), service(blanks(1)),
    service(lines(Miscellaneous)), service(blanks(2)), service(rule()), service(blanks(1)),
    // Page 2 ends.
    blanks(18), {.step = S::Footer, .a = {u"Seite 2", u"page 2"}}, {.step = S::EndDoc},
};
}

// Returns a view of the static Script array, valid for the life of the program, so callers iterate
// it without copying.
std::span<const SheetStepRow> parameterSheetScript() { return Script; }
