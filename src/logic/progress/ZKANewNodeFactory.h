#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKNewManager;
class IZKPropertyMap;
class ZKANewNode;

// Makes marker nodes from entries of the unlock data: "UnlockableID" names the node, "ParentID"
// its parent, which must already be filed; otherwise the node is a root.
class ZKANewNodeFactory
{
public:
    explicit ZKANewNodeFactory(IZKNewManager& manager) : mManager(manager) {}

    ZKANewNode* createNewNode(ZKURefCountedConstPtr<IZKPropertyMap> const& entry) const;

private:
    IZKNewManager& mManager;
};
