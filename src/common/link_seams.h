#pragma once
// How the link hands replies on and asks for the parameter set to be packed. The link calls
// these after it has put a reply into its buffer in ProgramState::buf; the subsystems that own
// the record layouts implement them.

// Live-state and controller-status decoders.
class StatusDecoders {
public:
    virtual ~StatusDecoders() = default;
    // Decodes buf.StateRecordBuffer (58 bytes) into the status display and the shared switches.
    virtual void Statusanzeige_aktualisieren() = 0;
    // Checks ("@Y", sum 0 mod 256) and decodes buf.StatusRecordBuffer; ignores a bad record.
    virtual void V25_Status_aktualisieren() = 0;
};

// The parameter set.
class ParameterSetService {
public:
    virtual ~ParameterSetService() = default;
    // Checks and loads buf.ParamLoadBuffer (image byte i at element i + 2).
    virtual void Parameter_einlesen() = 0;
    // Packs the page variables into the image and fills buf.WriteFrameBuffer (516 bytes).
    // Returns false (and has reported why) when nothing may be sent.
    virtual bool Parameter_übernehmen() = 0;
    // Decodes the current image into the page variables again, discarding unsent edits.
    virtual void Parameter_wiederherstellen() = 0;
};

// Receivers of the long replies collected by the receive timers.
class TripRecordReceiver {
public:
    virtual ~TripRecordReceiver() = default;
    // buf.TripRecordBuffer holds a complete record ("@", "I", then 58 bytes a sample).
    virtual void tripRecordReceived() = 0;
};

class EventLogReceiver {
public:
    virtual ~EventLogReceiver() = default;
    // buf.EventLogReplyBuffer holds the collected reply.
    virtual void eventLogReceived() = 0;
};
