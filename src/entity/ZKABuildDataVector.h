#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"

#include <vector>

class IZKEntityMgr;
class IZKErrorHandler;
class IZKPropertyVector;
class IZKUMessageHandler;
class ZKABuildData;

// The build slots of one level of an exhibit's build tree. It owns its nodes, which own their
// options and so the levels below.
class ZKABuildDataVector
{
public:
    ZKABuildDataVector() = default;
    ZKABuildDataVector(ZKABuildDataVector const&) = delete;
    ZKABuildDataVector& operator=(ZKABuildDataVector const&) = delete;
    ~ZKABuildDataVector();

    // Hangs the data under the node whose GUID is its parent GUID (null when that node has no item),
    // else merges it into the same-named node of this level, else appends a copy. Answers the node
    // that now holds the data.
    ZKABuildData* add(ZKABuildData const& data);
    // The first node that empties the slot of this GUID, in depth.
    bool remove(unsigned int guid);
    ZKABuildData const* getChild(ZKStringToken const& name) const;
    ZKABuildData* getChildNonConst(ZKStringToken const& name);
    // The node of this GUID anywhere below, depth first; null for GUID 0.
    ZKABuildData* getParentOf(unsigned int guid);
    bool hasChildren() const { return !mNodes.empty(); }
    unsigned long size() const { return mNodes.size(); }

    ZKURefCountedPtr<IZKPropertyVector> serialize() const;
    // Appends one node per element form; malformed elements are reported and skipped.
    void unserialize(ZKURefCountedPtr<IZKPropertyVector> const& forms, IZKErrorHandler& errors);
    // Each top-level node takes the GUID of its slot entity (0 when missing); a live slot entity
    // gets "PlaceBuildItem". Children are not visited.
    void placeAllEntities(IZKUMessageHandler& handler, IZKEntityMgr& manager);

private:
    std::vector<ZKABuildData*, ZKAllocator<ZKABuildData*, kAllocBucketGeneral>> mNodes;
};
