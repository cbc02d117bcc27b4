#include "link/reception.h"

const char* receptionEndName(ReceptionEnd why)
{
    switch (why) {
    case ReceptionEnd::Whole: return "whole";
    case ReceptionEnd::Stalled: return "stalled";
    case ReceptionEnd::Restart: return "restart";
    case ReceptionEnd::PortChoice: return "port choice";
    case ReceptionEnd::Window: return "window";
    case ReceptionEnd::PortFailed: return "port failed";
    case ReceptionEnd::ProgramEnd: return "program end";
    }
    return "?";
}

Reception::Look Reception::look(int waiting, qint64 nowMs, int stallMs)
{
    const bool grew = waiting > bytesSeen;
    if (grew) {
        bytesSeen = waiting;
        lastGrowthMs = nowMs;
    }
    if (isTripRecord()) {
        // More than asked for: the converter sends a longer record than the count said. It is
        // whole once its bytes stop, so that no request goes out while the converter still sends.
        if (waiting > expectedBytes && grew)
            return Look::Growing;
        if (waiting >= expectedBytes)
            return Look::Whole;
        if (nowMs - lastGrowthMs >= stallMs)
            return Look::Stalled;
        return grew ? Look::Growing : Look::Waiting;
    }
    return grew ? Look::Growing : Look::Whole;
}

Reception tripRecordReception(int samples, bool forRecording, bool forTechnician, qint64 nowMs)
{
    Reception r;
    r.kind = ReceptionKind::TripRecord;
    r.expectedBytes = samples * 58 + 2;
    r.forRecording = forRecording;
    r.forTechnician = forTechnician;
    r.lastGrowthMs = nowMs;
    return r;
}

Reception eventLogReception(bool all, qint64 nowMs)
{
    Reception r;
    r.kind = all ? ReceptionKind::EventLogAll : ReceptionKind::EventLogNewest;
    r.lastGrowthMs = nowMs;
    return r;
}
