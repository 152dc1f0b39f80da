#pragma once
#include "behaviour/hkbGeneratorSyncInfo.h"
#include "behaviour/hkbNode.h"
#include "behaviour/hkbVariableBindingSet.h"

#include <cstddef>
#include <vector>

struct hkbContext;
struct hkbEvent;
class hkbEventQueue;
class hkbGeneratorOutput;

// A node that makes a pose. A node looks after its own state only: the graph activates, hands
// events to, synchronises and updates every active node itself (parents before children, and
// children before parents for updateSync), then generates children first and hands their outputs to
// the parent, in the order getChildren gives.
class hkbGenerator : public hkbNode
{
public:
    // Only the children that take part in the output now.
    static constexpr int FLAG_ACTIVE_ONLY = 1;

    // Graph variables bound to the generator's members; the graph copies them in before it activates
    // or updates the generator and its outputs out after.
    hkbVariableBindingSet m_variableBindings;

    struct ChildInfo
    {
        hkbGenerator* m_generator = nullptr;
        // The child runs through its cycle at its parent's rate.
        bool m_syncThisChild = false;
        // The events the graph hands out skip the child (and what lies below it).
        bool m_ignoreEvents = false;
    };

    // The children getChildren appends. By default in a list of its own; the graph lends the
    // stack it reuses from frame to frame, whose top the info pops again when it goes.
    class ChildrenInfo
    {
    public:
        ChildrenInfo()
            : m_list(m_own)
        {
        }
        explicit ChildrenInfo(std::vector<ChildInfo>& stack)
            : m_list(stack)
            , m_base(stack.size())
        {
        }
        ~ChildrenInfo() { m_list.resize(m_base); }
        ChildrenInfo(ChildrenInfo const&) = delete;
        ChildrenInfo& operator=(ChildrenInfo const&) = delete;

        void add(hkbGenerator* generator, bool syncThisChild = false, bool ignoreEvents = false)
        {
            m_list.push_back({generator, syncThisChild, ignoreEvents});
        }
        int getSize() const { return static_cast<int>(m_list.size() - m_base); }
        // By value: appending below may move the stack.
        ChildInfo get(int index) const { return m_list[m_base + static_cast<std::size_t>(index)]; }
        hkbGenerator* getGenerator(int index) const { return get(index).m_generator; }

    private:
        std::vector<ChildInfo> m_own;
        std::vector<ChildInfo>& m_list;
        std::size_t m_base = 0;
    };

    virtual void activate(hkbContext const& context) { static_cast<void>(context); }
    // Advances the node's own state; the graph updates the children.
    virtual void update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue);
    virtual void handleEvent(hkbContext const& context, hkbEvent const& event);
    virtual void deactivate(hkbContext const& context) { static_cast<void>(context); }

    virtual int getNumChildren(int flags) const;
    // Appends the children to info.
    virtual void getChildren(int flags, ChildrenInfo& info) const;
    // False, with errorString pointing at the reason, when the node cannot run.
    virtual bool isValid(char const*& errorString) const
    {
        errorString = nullptr;
        return true;
    }

    // Work done once before the graph first runs (tables a node derives from its settings).
    virtual void precompute(hkbContext const& context) { static_cast<void>(context); }
    // Whether generate may write into the output its first child's output was generated in.
    virtual bool canRecycleOutput() const { return false; }
    // The node is about to be echoed (played again over itself for echoDuration).
    virtual void startEcho(hkReal echoDuration) { static_cast<void>(echoDuration); }

    // childOutputs holds one output per child that getChildren(FLAG_ACTIVE_ONLY) gave.
    virtual void generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                          hkbGeneratorOutput& output, hkReal timeOffset) const = 0;

    // Refreshes the sync info from the node's state; the children's are fresh already.
    virtual void updateSync(hkbContext const& context) { static_cast<void>(context); }
    hkbGeneratorSyncInfo const& getSyncInfo() const { return m_syncInfo; }
    // Moves the node to a local time (its children follow by the fraction of their cycles).
    virtual void setLocalTime(hkbContext const& context, hkReal localTime);

protected:
    hkbGeneratorSyncInfo m_syncInfo;
};
