#pragma once

// Registers the intern table's record count as the performance counter "PooledStrTokens". One
// static object does this at start-up.
class PerfMonRegistrationPooledStrTokens
{
public:
    PerfMonRegistrationPooledStrTokens();
};
