#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"

#include <vector>

class IZKState;

// One node of the behaviour mirror tree: it stands for a state machine of an entity's behaviour
// graph, named as the graph names it, and may carry a state. The parent owns its children. The
// behaviour component sets the active flag of the nodes on the graph's active path; the tree's
// user keeps the previous frame's flag in was-active and clears active.
class ZKBehaviorNode
{
public:
    static constexpr eAllocBucket kAllocBucketNodes = static_cast<eAllocBucket>(52);
    using Children =
        std::vector<ZKBehaviorNode*, ZKAllocator<ZKBehaviorNode*, static_cast<eAllocBucket>(51)>>;
    using NodeList = Children;
    // Longest full name kept; longer ones are cut.
    static constexpr unsigned long kFullNameCapacity = 2048;

    // The full name is the names from the root down, joined by "_".
    ZKBehaviorNode(ZKBehaviorNode* parent, ZKStringToken name);
    ~ZKBehaviorNode();
    ZKBehaviorNode(ZKBehaviorNode const&) = delete;
    ZKBehaviorNode& operator=(ZKBehaviorNode const&) = delete;

    // The first child of that name, or a new one appended.
    ZKBehaviorNode* createChild(ZKStringToken const& name);
    // The first child whose name text equals text (case-sensitive), or null.
    ZKBehaviorNode* findChild(char const* text) const;

    Children const& getChildren() const { return mChildren; }
    ZKStringToken const& getName() const { return mName; }
    ZKStringToken const& getFullName() const { return mFullName; }
    ZKBehaviorNode* getParent() const { return mpParent; }
    // Nodes from this one up to the root, both included.
    unsigned int getDepth() const;

    IZKState* getBehaviorState() const { return mpState; }
    void setBehaviorState(IZKState* state) { mpState = state; }
    void setActive() { mActive = true; }
    bool isActive() const { return mActive; }
    bool wasActive() const { return mWasActive; }
    // The frame is done: active becomes was-active and is cleared.
    void endFrame()
    {
        mWasActive = mActive;
        mActive = false;
    }

    // This node when it carries a state, then each child's collection in child order.
    void collectChildrenInPreorder(NodeList& out);
    // Each child's collection in child order, then this node when it carries a state.
    void collectChildrenInPostorder(NodeList& out);

private:
    ZKStringToken mName;
    IZKState* mpState = nullptr;
    ZKBehaviorNode* mpParent;
    Children mChildren;
    bool mActive = false;
    bool mWasActive = false;
    ZKStringToken mFullName;
};
