#pragma once

class ZKConnectedState;

// The place where a freshly built tree could be written out for inspection; this build keeps no
// such log.
class ZKStateTreeLogger
{
public:
    void dumpStateTreeToLog(ZKConnectedState const&) const {}
};
