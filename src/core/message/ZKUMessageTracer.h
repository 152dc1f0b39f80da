#pragma once

class ZKUMessage;

// Writes one report line per dispatch of the message types named, comma-separated, in the
// environment variable ZK_TRACE_MESSAGES: "Message InputGainedFocus {0}". Plain payloads are
// written by value, a string token as its text, a property map as its entries sorted by key
// ("Message SetInputMode {InputMode 5, PlayerID 0}"); a message without one, or with an empty map,
// shows its name only.
class ZKUMessageTracer
{
public:
    static void trace(ZKUMessage const& message);
};
