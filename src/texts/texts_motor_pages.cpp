// The texts of the motor, speed-controller, service and efficiency pages. The miscellaneous
// service page's tooltips are in the German table only; the efficiency page's window caption is
// in neither.
#include "texts/text_blocks.h"

namespace {
// Each constant is the window name shared by every row of one block below. Sonst and Strom are the
// two service-menu windows, which is why both captions carry the service-menu wording.
constexpr const char16_t* Motor = u"Form_Motorparameter";
constexpr const char16_t* Regler = u"Form_Drehzahlregler";
constexpr const char16_t* Strom = u"Form_KSM_Stromregler";
constexpr const char16_t* Sonst = u"Form_KSM_Sonstiges";
constexpr const char16_t* Eta = u"Form_Wirkungsgradbestimmung";

// Seventeen rows share this text: Text_BitmaskDisplay and Check_15 down to Check_0. Each row
// stores the same pointer, and since every one of them has NoRow for English, languageTable drops
// all seventeen when English is applied.
constexpr const char16_t* MaskTip = u" aktiviert oder deaktiviert Anzeigemenüfenster ";
// Six rows share this tip: Text_SF1 to Text_SF5 and Text_SF8. Like the other tooltips on that
// page, it is in the German table only.
constexpr const char16_t* SpecialTip = u" Sonderparameter ";

// Block 8. The rows run frames, labels, the two buttons, then tooltips, and they are applied in
// exactly that order whatever the control numbers are, so Label26 comes before Label1.
// Check_Berechnen has two rows, a caption and a tip, which set different properties. The
// Polpaarzahl tip's example follows nSync = 60·f/p: with f = 50 Hz and p = 2, nSync is 60·50/2 =
// 1500 per minute.
constexpr TextRow motorPage[] = {
    {Motor, u"", row::Caption, T(u"Lorvex4 - Motorparameter"), T(u"Lorvex4 - motor parameter")},
    {Motor, u"Frame3", row::Caption, T(u"Typenschilddaten:"), T(u"type plate data")},
    {Motor, u"Frame2", row::Caption, T(u"Ersatzdaten:"), T(u"calculated values")},
    {Motor, u"Frame4", row::Caption, T(u"Meßwert:"), T(u"measurement:")},
    {Motor, u"Label26", row::Caption, T(u"P - Nenn:"), T(u"rated power:")},
    {Motor, u"Label1", row::Caption, T(u"U - Nenn:"), T(u"rated voltage:")},
    {Motor, u"Label3", row::Caption, T(u"I - Nenn:"), T(u"rated current:")},
    {Motor, u"Label5", row::Caption, T(u"cos(phi) - Nenn:"), T(u"cos(phi):")},
    {Motor, u"Label7", row::Caption, T(u"f-Nenn:"), T(u"nom. frequency :")},
    {Motor, u"Label9", row::Caption, T(u"Polpaarzahl:"), T(u"pairs of poles:")},
    {Motor, u"Label13", row::Caption, T(u"n - Nenn:"), T(u"nominal rpm:")},
    {Motor, u"Label11", row::Caption, T(u"n-Sync.:"), T(u"sync. rpm:")},
    {Motor, u"Label15", row::Caption, T(u"Schlupf:"), T(u"slip:")},
    {Motor, u"Label29", row::Caption, T(u"R - Stator:"), T(u"stator resist.:")},
    {Motor, u"Label16", row::Caption, T(u"R - Rotor:"), T(u"rotor resist.:")},
    {Motor, u"Label18", row::Caption, T(u"Koppelind. Lm"), T(u"main inuct. Lm:")},
    {Motor, u"Label20", row::Caption, T(u"Statorind.  LS"), T(u"stator induct. LS:")},
    {Motor, u"Label22", row::Caption, T(u"Rotorind.  LR"), T(u"rotor induct. LR:")},
    {Motor, u"Label24", row::Caption, T(u"Erregerfluß:"), T(u"exitation flux:")},
    {Motor, u"Check_Berechnen", row::Caption, T(u"Berechnen !"), T(u"calculate !")},
    {Motor, u"Command_RS_Bild", row::Caption, T(u"Meßanordnung"), T(u"show diagram")},
    {Motor, u"Text_PNenn", row::Tip, T(u" Typenschild: Nennleistung in kW "), T(u" type plate data: rated power in kW ")},
    {Motor, u"Text_UNenn", row::Tip, T(u" Typenschild: Nennspannung in V "), T(u" type plate data: rated voltage in V ")},
    {Motor, u"Text_INenn", row::Tip, T(u" Typenschild: Nennstrom in A "), T(u" type plate data: rated current in A ")},
    {Motor, u"Text_cosphi", row::Tip, T(u" Typenschild: cos(phi)-Nenn "), T(u" type plate data: powerfactor ")},
    {Motor, u"Text_fNenn", row::Tip, T(u" Typenschild: Nennfrequenz in Hz "), T(u" type plate data: nominal frequency in Hz ")},
    {Motor, u"Text_Polpaarzahl", row::Tip, T(u" Polpaarzahl (z.B. f = 50Hz, nSync = 1500 1/min. -> p = 2) "), T(u" pairs of poles (i.e. f = 50Hz, nSync = 1500 rpm -> p = 2) ")},
    {Motor, u"Text_nNenn", row::Tip, T(u" Typenschild: Nenndrehzahl "), T(u" type plate data: nominal rpm ")},
    {Motor, u"Text_nSync", row::Tip, T(u" Synchrondrehzahl "), T(u" synchronous rpm ")},
    {Motor, u"Text_Schlupf", row::Tip, T(u" Nennschlupf "), T(u" nominal slip ")},
    {Motor, u"Text_RStator", row::Tip, T(u" Statorwiderstand (Strangwiderstand!) "), T(u" stator resistance (resistance of only one coil!) ")},
    {Motor, u"Check_Berechnen", row::Tip,
     T(u" aktiviert: die Ersatzschaltbilddaten des Motors werden selbständig errechnet!    deaktiviert: die Ersatzschaltbilddaten müssen eingegeben werden! "),
     T(u" activ: the equivalent circuit data of the motor are calculatd automatically!    deactivated: the equivalent circuit data of the motor have to be setup manually! ")},
    {Motor, u"Text_RRotor", row::Tip, T(u" Rotorwiderstand "), T(u" rotor resistance ")},
    {Motor, u"Text_Lm", row::Tip, T(u" Koppelinduktivität "), T(u" main inductance ")},
    {Motor, u"Text_Ls", row::Tip, T(u" Statorinduktivität "), T(u" stator inductance ")},
    {Motor, u"Text_Lr", row::Tip, T(u" Rotorinduktivität "), T(u" rotor inductance ")},
    {Motor, u"Text_Erregerfluss", row::Tip, T(u" Erregerfluß "), T(u" exitation flux ")},
};

// Block 11. Label7 and Label27 share "K-Ruck", and Label23 and Label29 share the English "incr.
// flux @ f=0" while their German texts differ, one for each controller frame. Tooltip names
// starting Text_Drehzahlregler_ belong to the controller with sensor and those starting
// Text_ohneRegler_ to the sensorless one, and the texts follow the same split.
constexpr TextRow speedControllerPage[] = {
    {Regler, u"", row::Caption, T(u"Lorvex4 - Drehzahlregler"), T(u"Lorvex4 - revolution controller")},
    {Regler, u"Frame1", row::Caption, T(u"Betrieb mit Drehzahlgeber"), T(u"operation with incremental sensor")},
    {Regler, u"Frame2", row::Caption, T(u"Betrieb ohne Drehzahlgeber"), T(u"operation without incremental sensor")},
    {Regler, u"Frame4", row::Caption, T(u" Anfahrverhalten "), T(u" starting characteristics ")},
    {Regler, u"Label7", row::Caption, T(u"K-Ruck"), T(u"K-jerk")},
    {Regler, u"Label9", row::Caption, T(u"Reibungskoeffizient"), T(u"friction coeff.")},
    {Regler, u"Label13", row::Caption, T(u"i - Limit"), T(u"i - limit")},
    {Regler, u"Label15", row::Caption, T(u"Anfahr - Kp"), T(u"start speed - Kp")},
    {Regler, u"Label17", row::Caption, T(u"Anfahr - Ki"), T(u"start speed - Ki")},
    {Regler, u"Label19", row::Caption, T(u"Startmoment Auf"), T(u"start torque UP")},
    {Regler, u"Label21", row::Caption, T(u"Startmoment Ab"), T(u"start torque DN")},
    {Regler, u"Label23", row::Caption, T(u"Flußanhebung bei f=0"), T(u"incr. flux @ f=0")},
    {Regler, u"Label27", row::Caption, T(u"K-Ruck"), T(u"K-jerk")},
    {Regler, u"Label29", row::Caption, T(u"Flußanhebung (f=0)"), T(u"incr. flux @ f=0")},
    {Regler, u"Text_Drehzahlregler_Kp", row::Tip, T(u" Drehzahlregler: Proportionalwert "), T(u" revolution controller: proportional value ")},
    {Regler, u"Text_Drehzahlregler_Ki", row::Tip, T(u" Drehzahlregler: Integralwert "), T(u" revolution controller: integral value ")},
    {Regler, u"Text_Drehzahlregler_Kd", row::Tip, T(u" Drehzahlregler: Differenzialwert "), T(u" revolution controller: differential value ")},
    {Regler, u"Text_Drehzahlregler_KRuck", row::Tip, T(u" Drehzahlregler: Ruckfaktor "), T(u" revolution controller: jerk-factor ")},
    {Regler, u"Text_Drehzahlregler_Reibung", row::Tip, T(u" Drehzahlregler: Gleitreibungskoeffizient "), T(u" revolution controller: friction-coefficient ")},
    {Regler, u"Text_Drehzahlregler_Kt", row::Tip, T(u" Drehzahlregler: Zeitwert "), T(u" revolution controller: time value ")},
    {Regler, u"Text_Drehzahlregler_iLimit", row::Tip, T(u" Drehzahlregler: Grenze für Integralwert "), T(u" revolution controller: upper limmit for the integral value ")},
    {Regler, u"Text_Drehzahlregler_Anfahr_Kp", row::Tip, T(u" Drehzahlregler: Proportionalwert beim Anfahren "), T(u" revolution controller: proportional value at starting ")},
    {Regler, u"Text_Drehzahlregler_Anfahr_Ki", row::Tip, T(u" Drehzahlregler: Integralwert beim Anfahren "), T(u" revolution controller: integral value at starting ")},
    {Regler, u"Text_StartmomentAuf", row::Tip, T(u" Drehzahlregler: Startmoment Aufwärts "), T(u" revolution controller: start torque Up ")},
    {Regler, u"Text_StartmomentAb", row::Tip, T(u" Drehzahlregler: Startmoment Abwärts "), T(u" revolution controller: start torque Down ")},
    // No blank at the end of the German text.
    {Regler, u"Text_Flußanhebung_f0", row::Tip, T(u" Drehzahlregler: Erregerflußanhebung beim Start"), T(u" revolution controller: increase exitation flux at starting ")},
    {Regler, u"Text_ohneRegler_Kv", row::Tip, T(u" Drehzahlregler (geberlos): Proportionalwert (geschwindigkeitsabhängig) "), T(u" revolution controller (sensorless): proportional value (proportional to the speed) ")},
    {Regler, u"Text_ohneRegler_Kd", row::Tip, T(u" Drehzahlregler (geberlos): Integralwert "), T(u" revolution controller (sensorless): integral value ")},
    {Regler, u"Text_ohneRegler_KRuck", row::Tip, T(u" Drehzahlregler (geberlos): Ruckfaktor "), T(u" revolution controller (sensorless): jerk-factor ")},
    {Regler, u"Text_ohneRegler_Flussanhebung", row::Tip, T(u" Drehzahlregler (geberlos): Erregerflußanhebung beim Start "), T(u" revolution controller (sensorless): increase exitation flux at starting ")},
};

// Block 23. This is the current controller page, with its caption, one frame and five tooltips.
// The Id rows cover the flux-forming current and the Iq rows the torque-forming current, each with
// a Kp and a Ki value. Every row has a text in both tables.
constexpr TextRow currentControllerPage[] = {
    {Strom, u"", row::Caption, T(u"Lorvex4 - Korbelmatik Service Menü - Stromregler"), T(u"Lorvex4 - korbelmatik service menue - current controller")},
    {Strom, u"Frame1", row::Caption, T(u"Stromregler"), T(u"current controller")},
    {Strom, u"Text_Stromregler_IdKp", row::Tip, T(u" erregerfeldbildender Strom Kp - Wert "), T(u" exitation field forming current - proportional value ")},
    {Strom, u"Text_Stromregler_IdKi", row::Tip, T(u" erregerfeldbildender Strom Ki - Wert "), T(u" exitation field forming current - integral value ")},
    {Strom, u"Text_Stromregler_IqKp", row::Tip, T(u" drehmomentbildender Strom Kp - Wert "), T(u" torque forming current - proportional value ")},
    {Strom, u"Text_Stromregler_IqKi", row::Tip, T(u" drehmomentbildender Strom Ki - Wert "), T(u" torque forming current - integral value ")},
    {Strom, u"Text_Stromregler_iLimit", row::Tip, T(u" Begrenzung des Ki - Wertes "), T(u" upper limmit of the integral value ")},
};

// The tooltips have no English row: in English they keep what they had.
constexpr TextRow miscServicePage[] = {
    {Sonst, u"", row::Caption, T(u"Lorvex4 - Korbelmatik Service Menü - Sonstiges"), T(u"Lorvex4 - korbelmatik service menue - miscellaneous")},
    {Sonst, u"Label3", row::Caption, T(u"Totzeit Kompensation"), T(u"dead-time comp.")},
    {Sonst, u"Label5", row::Caption, T(u"f - Schlupf max."), T(u"f-slip max.")},
    {Sonst, u"Label7", row::Caption, T(u"Gen. Schlupffaktor"), T(u"gen. slip coeff.")},
    {Sonst, u"Label1", row::Caption, T(u"ds((I/I-Nenn)=2)"), T(u"ds((I/I-nom.)=2)")},
    {Sonst, u"Label25", row::Caption, T(u"Dehzahlregler-Kt"), T(u"rev. contr.-Kt")},
    {Sonst, u"Label27", row::Caption, T(u"Startmoment"), T(u"start torque")},
    {Sonst, u"Label29", row::Caption, T(u"Delay Start"), T(u"delay start")},
    {Sonst, u"Label31", row::Caption, T(u"Delay Stop"), T(u"delay stop")},
    {Sonst, u"Text_BitmaskDisplay", row::Tip, T(MaskTip), NoRow},
    {Sonst, u"Check_15", row::Tip, T(MaskTip), NoRow},
    {Sonst, u"Check_14", row::Tip, T(MaskTip), NoRow},
    {Sonst, u"Check_13", row::Tip, T(MaskTip), NoRow},
    {Sonst, u"Check_12", row::Tip, T(MaskTip), NoRow},
    {Sonst, u"Check_11", row::Tip, T(MaskTip), NoRow},
    {Sonst, u"Check_10", row::Tip, T(MaskTip), NoRow},
    {Sonst, u"Check_9", row::Tip, T(MaskTip), NoRow},
    {Sonst, u"Check_8", row::Tip, T(MaskTip), NoRow},
    {Sonst, u"Check_7", row::Tip, T(MaskTip), NoRow},
    {Sonst, u"Check_6", row::Tip, T(MaskTip), NoRow},
    {Sonst, u"Check_5", row::Tip, T(MaskTip), NoRow},
    {Sonst, u"Check_4", row::Tip, T(MaskTip), NoRow},
    {Sonst, u"Check_3", row::Tip, T(MaskTip), NoRow},
    {Sonst, u"Check_2", row::Tip, T(MaskTip), NoRow},
    {Sonst, u"Check_1", row::Tip, T(MaskTip), NoRow},
    {Sonst, u"Check_0", row::Tip, T(MaskTip), NoRow},
    {Sonst, u"Text_Totzeitkompensation", row::Tip, T(u" Kompensation der Schalttotzeiten "), NoRow},
    {Sonst, u"Text_fSchlupf_max", row::Tip, T(u" maximal zulässige Schlupffrequenz - das Kippmoment kann nicht überschritten werden "), NoRow},
    {Sonst, u"Text_Gen_Schlupffaktor", row::Tip, T(u" zum Ausgleich der Schwingungsneigung beim Verzögern "), NoRow},
    {Sonst, u"Text_Schlupfabweichung", row::Tip, T(u" Rotorwiderstandsanhebung bei niedrigem Drehmoment "), NoRow},
    {Sonst, u"Text_Drehzahlregler_Kt", row::Tip, T(u" wird nicht verwendet "), NoRow},
    {Sonst, u"Text_Startmoment", row::Tip, T(u" Drehmomenterhöhung beim Start "), NoRow},
    {Sonst, u"Text_DelayStart", row::Tip, T(u" Verzögerung für das Aufmagnetisieren "), NoRow},
    {Sonst, u"Text_DelayStop", row::Tip, T(u" Verzögerung für das Abmagnetisieren "), NoRow},
    {Sonst, u"Text_SF1", row::Tip, T(SpecialTip), NoRow},
    {Sonst, u"Text_SF2", row::Tip, T(SpecialTip), NoRow},
    {Sonst, u"Text_SF3", row::Tip, T(SpecialTip), NoRow},
    {Sonst, u"Text_SF4", row::Tip, T(SpecialTip), NoRow},
    {Sonst, u"Text_SF5", row::Tip, T(SpecialTip), NoRow},
    {Sonst, u"Text_SF8", row::Tip, T(SpecialTip), NoRow},
};

// Block 27. It has no row with control u"", so neither table touches this window's caption.
// Label1, Label5 and Label9 repeat one text, as do Label3, Label7 and Label11, one pair for each
// measurement frame. Command1 and Command2 share "copy value".
constexpr TextRow efficiencyPage[] = {
    {Eta, u"Frame1", row::Caption, T(u"Meßwerte der letzten Fahrt:"), T(u"measured values of the last drive:")},
    {Eta, u"Frame3", row::Caption, T(u"Leerfahrt abwärts:"), T(u"drive with empty cabin DN:")},
    {Eta, u"Frame4", row::Caption, T(u"Lastfahrt abwärts:"), T(u"drive with loaded cabin DN:")},
    {Eta, u"Frame5", row::Caption, T(u"Wirkungsgrad der Aufzugsanlage:"), T(u"efficiency of the elevator:")},
    {Eta, u"Frame6", row::Caption, T(u"Wirkungsgrad Motor:"), T(u"efficiency of the motor:")},
    {Eta, u"Label1", row::Caption, T(u"P_zu Motor:"), T(u"supplied motor power:")},
    {Eta, u"Label3", row::Caption, T(u"v_IST:"), T(u"v_act.:")},
    {Eta, u"Label5", row::Caption, T(u"P_zu Motor:"), T(u"supplied motor power:")},
    {Eta, u"Label7", row::Caption, T(u"v_IST:"), T(u"v_act.:")},
    {Eta, u"Label9", row::Caption, T(u"P_zu Motor:"), T(u"supplied motor power:")},
    {Eta, u"Label11", row::Caption, T(u"v_IST:"), T(u"v_act.:")},
    {Eta, u"Label13", row::Caption, T(u"Zuladung:"), T(u"weight:")},
    {Eta, u"Command3", row::Caption, T(u"Löschen"), T(u"clear")},
    {Eta, u"Command1", row::Caption, T(u"Meßwert übernehmen"), T(u"copy value")},
    {Eta, u"Command2", row::Caption, T(u"Meßwert übernehmen"), T(u"copy value")},
};

// Block numbers leave gaps that other groups fill: for example, the link and trip group's 15 to 21
// fall between 11 and 23, and its 25 and 26 fall between 24 and 27. A number used here as well as
// in another group would still be applied, in group order, after the stable sort.
constexpr TextBlock blocks[] = {
    {8, motorPage},
    {11, speedControllerPage},
    {23, currentControllerPage},
    {24, miscServicePage},
    {27, efficiencyPage},
};
}

// The span views the namespace-scope blocks array, whose spans view the static row arrays above,
// so nothing it returns refers to temporaries.
std::span<const TextBlock> motorPageTexts() { return blocks; }
