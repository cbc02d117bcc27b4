#pragma once
// The serial-number page's behaviour without its widgets: normalising the box, taking a new
// serial number over (a write whose frame is marked "*" once), discarding and closing.
#include <QObject>
#include <QString>
#include <cstdint>

#include "mainwindow/parameter_set_access.h"

class SerialNumberPage : public QObject {
    Q_OBJECT
public:
    explicit SerialNumberPage(ParameterSetAccess& set, QObject* parent = nullptr);

    enum class Decoded {
        Read,     // a set accepted from the converter or a file
        Restored  // the image decoded again (discard, confirmed write)
    };

    // Text_Seriennummer: the text the next write puts into image bytes 212-219.
    QString boxText() const { return set_.serialNumberText(); }

    // Called by the loaders after they decoded a set: the box := SerialNumberRead without
    // trailing blanks; an accepted set also fills an empty SerialNumberEdit.
    void showDecodedSet(Decoded how);

    // Text_Seriennummer lost the focus with `entered` in it: normalised, shown and compared
    // with SerialNumberEdit (differs: field marked changed; equal: only this mark cleared).
    void leaveBox(const QString& entered);

    // Command_Übernehmen (the box has been left first): SerialNumberEdit := the box, the next
    // write frame marked "*" (the packer takes the mark with takeWriteFrameMarker), a write
    // requested. Without a loaded set the write is requested
    // (the write step refuses it and says why) but neither the mark nor SerialNumberEdit is
    // set, so no later write can carry a stale "*".
    void takeOver();

    // Command_Esc: the box := SerialNumberEdit; this field's mark cleared; the indicator stops
    // unless another edit is unsent. ParamSetChanged is left as it is.
    void discard();

    // Command_Schließen: polling stays paused while unsent edits blink, else it resumes.
    void close();

signals:
    void boxChanged();

private:
    ParameterSetAccess& set_;
};
