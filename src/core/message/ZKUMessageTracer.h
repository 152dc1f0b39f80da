#pragma once
#include <atomic>

class ZKUMessage;

// Writes one report line per dispatch of the message types named, comma-separated, in the
// environment variable ZK_TRACE_MESSAGES: "Message InputGainedFocus {0}". Plain payloads are
// written by value, a string token as its text, a property map as its entries sorted by key
// ("Message SetInputMode {InputMode 5, PlayerID 0}"); a message without one, or with an empty map,
// shows its name only.
class ZKUMessageTracer
{
public:
    // The bus calls this on every dispatch: once the variable is found unset, it costs one test
    // inline.
    static void trace(ZKUMessage const& message)
    {
        if (!sUnset.load(std::memory_order_relaxed)) [[unlikely]]
        {
            traceNamed(message);
        }
    }

private:
    [[gnu::cold]] static void traceNamed(ZKUMessage const& message);

    // Set at the first dispatch when the variable is empty or absent.
    static inline std::atomic<bool> sUnset = false;
};
