/*
 * Names each transfer the polling loop can be asked for (Request) and keeps one flag per transfer
 * (RequestFlags). raise(), withdraw() and raised() turn a Request into a pointer to the matching
 * member and act on that flag. Only RequestFlags is the flag's owner, so code outside it has to
 * change a flag through raise() or withdraw().
 */
#pragma once
// The transfers the subsystems ask the link for. Each is a flag that the polling loop serves in
// its fixed order; every subsystem raises and withdraws it through raise() and withdraw(), and
// anyone reads it as a bool.
#include <cstdint>

#include "common/owned_flag.h"

// Each enumerator maps to one flag in member(); a new value needs both a flag and a case there.
enum class Request : std::uint8_t {
    Reconnect,
    ReadVersion,
    ReadState,
    ReadStatus,
    ReadParams,
    WriteParams,
    ReadEventLogAll,
    ReadEventLogRest,
    ReadTripRecords,
    ClearEventLog,
    AutoTripRecord,
    Terminal,
};

struct RequestFlags {
    using Flag = OwnedFlag<RequestFlags>;
    Flag ReconnectRequest;
    Flag ReadVersionRequest;
    Flag ReadStateRequest;
    Flag ReadStatusRequest;
    Flag ReadParamsRequest;
    Flag WriteParamsRequest;
    Flag ReadEventLogAllRequest;
    Flag ReadEventLogRestRequest;
    Flag ReadTripRecordsRequest;
    Flag ClearEventLogRequest;
    Flag AutoTripRecordRequest;
    Flag TerminalRequest;

    // set() can be reached here because RequestFlags is the flag's Owner and so its friend.
    void raise(Request r) { (this->*member(r)).set(true); }
    void withdraw(Request r) { (this->*member(r)).set(false); }
    bool raised(Request r) const { return this->*member(r); }

private:
    // The switch covers every enumerator, so each Request gets exactly one flag.
    static constexpr Flag RequestFlags::*member(Request r)
    {
        switch (r) {
        case Request::Reconnect: return &RequestFlags::ReconnectRequest;
        case Request::ReadVersion: return &RequestFlags::ReadVersionRequest;
        case Request::ReadState: return &RequestFlags::ReadStateRequest;
        case Request::ReadStatus: return &RequestFlags::ReadStatusRequest;
        case Request::ReadParams: return &RequestFlags::ReadParamsRequest;
        case Request::WriteParams: return &RequestFlags::WriteParamsRequest;
        case Request::ReadEventLogAll: return &RequestFlags::ReadEventLogAllRequest;
        case Request::ReadEventLogRest: return &RequestFlags::ReadEventLogRestRequest;
        case Request::ReadTripRecords: return &RequestFlags::ReadTripRecordsRequest;
        case Request::ClearEventLog: return &RequestFlags::ClearEventLogRequest;
        case Request::AutoTripRecord: return &RequestFlags::AutoTripRecordRequest;
        // Terminal leaves the switch so that the function has a return after it on every path; a
        // value outside the enumerators also ends at TerminalRequest.
        case Request::Terminal: break;
        }
        return &RequestFlags::TerminalRequest;
    }
};
