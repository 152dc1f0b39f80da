#pragma once
#include "core/string/ZKIdentifier.h"

// One item's new marker in the tree of markers. A node counts as new when its own marker is set or
// any child counts as new; every change climbs to the parent while a node's state changes.
class ZKANewNode
{
public:
    ZKANewNode(ZKANewNode* parent, ZKIdentifier const& id) : mParent(parent), mID(id) {}

    bool isNew() const { return mLocallyNew || mNewChildCount != 0; }
    bool isLocallyNew() const { return mLocallyNew; }
    int getNewChildCount() const { return mNewChildCount; }
    ZKIdentifier const& getID() const { return mID; }
    ZKANewNode* getParent() const { return mParent; }

    void addNew();
    void removeNew();
    void updateNewChildCount(int delta);
    // Clears the own marker and the count without telling the parent.
    void reset();
    // Moves the node under another parent, taking its state from the old parent to the new one.
    void setParent(ZKANewNode* parent);

private:
    // Tells the parent when the node's state differs from wasNew.
    void notifyIfChanged(bool wasNew);

    bool mLocallyNew = false;
    int mNewChildCount = 0;
    ZKANewNode* mParent;
    ZKIdentifier mID;
};
