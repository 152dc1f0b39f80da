#pragma once

class ZKUMessage;

// Writes one report line per dispatch of the message types named, comma-separated, in the
// environment variable ZK_TRACE_MESSAGES: "Message InputGainedFocus {0}". Plain payloads are
// written by value; a message without one, or with a property map, shows its type name only.
class ZKUMessageTracer
{
public:
    static void trace(ZKUMessage const& message);
};
