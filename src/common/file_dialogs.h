#pragma once
// The seven common dialogs of the hidden dialog holder. Each user sets what it needs and shows
// its dialog; a cancelled dialog yields no path. Tests replace the holder.
#include <QString>
#include <optional>

enum class DialogId {
    CommonDialog1,
    CommonDialog2,
    CommonDialog_Drucker,
    CommonDialog_Grafik_speichern,
    CommonDialog_Grafik_lesen,
    CommonDialog_Datei_speichern,
    CommonDialog_Datei_öffnen,
};

// The dialogs' flags that the holder honours (the common dialog's values).
namespace DialogFlags {
constexpr int OverwritePrompt = 0x2;   // the save dialog asks before replacing a file
constexpr int HideReadOnly = 0x4;
constexpr int PrintSelection = 0x1;    // printer dialog: "selection" offered and chosen
constexpr int NoPageNumbers = 0x8;     // printer dialog: no page range
constexpr int ReturnDc = 0x100;
}

// The kind of file a dialog is for: the holder opens the dialog where that kind of file lives.
enum class FileKind { Other, TripRecord, ParameterSet, EventLog };

struct DialogSettings {
    FileKind kind = FileKind::Other;
    QString title;
    QString filter;        // "(*.txt) |*.txt|" style: description|pattern pairs
    QString fileName;      // a name without a folder is proposed in the kind's folder
    QString defaultExt;
    QString fontName;
    int flags = 0;
    bool cancelError = false;
};

// The design values of each dialog.
DialogSettings designDialogSettings(DialogId id);

// "Text |*.txt|" -> "Text (*.txt)", one Qt filter per pair, joined with ";;"; a description that
// already shows its pattern in brackets stays as it is: "(*.ap4) |*.ap4|" -> "(*.ap4)".
QString qtFilterFromDialogFilter(const QString& filter);

// The extension of a Qt filter's first pattern: "(*.ap4)" -> ".ap4"; empty for "*" or "*.*".
QString filterExtension(const QString& qtFilter);

// The name a save dialog returns: a name typed without an extension gets the extension of the
// filter in force (else `defaultExt`); a name with an extension stays as typed.
QString withSaveExtension(const QString& path, const QString& qtFilterInForce,
                          const QString& defaultExt);

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual DialogSettings& settings(DialogId id) = 0;
    virtual std::optional<QString> showOpen(DialogId id) = 0;
    virtual std::optional<QString> showSave(DialogId id) = 0;
};
