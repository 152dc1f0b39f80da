#pragma once
#include "behaviour/hkbGeneratorSyncInfo.h"
#include "behaviour/hkbNode.h"

#include <vector>

struct hkbContext;
struct hkbEvent;
class hkbEventQueue;
class hkbGeneratorOutput;

// A node that makes a pose. A composite generator activates, updates and forwards events to its
// children itself; the graph generates children first and hands their outputs to the parent, in
// the order getChildren gives.
class hkbGenerator : public hkbNode
{
public:
    // Only the children that take part in the output now.
    static constexpr int FLAG_ACTIVE_ONLY = 1;

    struct ChildrenInfo
    {
        std::vector<hkbGenerator*> m_children;
    };

    virtual void activate(hkbContext const& context) { static_cast<void>(context); }
    virtual void update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue);
    virtual void handleEvent(hkbContext const& context, hkbEvent const& event);
    virtual void deactivate(hkbContext const& context) { static_cast<void>(context); }

    virtual int getNumChildren(int flags) const;
    // Appends the children to info.
    virtual void getChildren(int flags, ChildrenInfo& info) const;
    // Null when valid; otherwise the reason.
    virtual char const* isValid() const { return nullptr; }

    // childOutputs holds one output per child that getChildren(FLAG_ACTIVE_ONLY) gave.
    virtual void generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                          hkbGeneratorOutput& output, hkReal timeOffset) const = 0;

    // Refreshes the sync info from the node's state (and its children's).
    virtual void updateSync(hkbContext const& context) { static_cast<void>(context); }
    hkbGeneratorSyncInfo const& getSyncInfo() const { return m_syncInfo; }
    // Moves the node to a local time (its children follow by the fraction of their cycles).
    virtual void setLocalTime(hkbContext const& context, hkReal localTime);

protected:
    hkbGeneratorSyncInfo m_syncInfo;
};
