#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "logic/progress/IZKNewManager.h"
#include "logic/progress/ZKANewNode.h"
#include "property/value/IZKPropertyMapSerializable.h"
#include "property/value/ZKUMapImpl.h"

class IZKErrorHandler;
class IZKPropertyVector;

// The tree of new markers, one node per item of the unlock data, and its save under "NewList":
// the ids marked new themselves; the counts above them are rebuilt on load.
class ZKANewManager final : public IZKNewManager, public IZKPropertyMapSerializable
{
public:
    // Saves older than this hold no markers.
    static constexpr unsigned int kFirstVersionWithNewList = 11;

    explicit ZKANewManager(IZKErrorHandler& errors) : mErrors(errors) {}
    ZKANewManager(ZKANewManager const&) = delete;
    ZKANewManager& operator=(ZKANewManager const&) = delete;

    // One node per element map; parents must come before their children.
    void addNewData(ZKURefCountedConstPtr<IZKPropertyVector> const& data);
    // Takes ownership. A node without id is deleted; one replacing a node of the same id takes
    // over its children.
    void addNode(ZKANewNode* node);

    bool isNew(ZKIdentifier const& id) const override;
    void enableNew(ZKIdentifier const& id) override;
    void disableNew(ZKIdentifier const& id) override;
    ZKANewNode* getNode(ZKIdentifier const& id) override;
    ZKANewNode const* getNode(ZKIdentifier const& id) const;

    // Clears every marker; from version 11 on the saved ids are marked again.
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    void saveToPropertyMap(IZKPropertyMap& map) override;

private:
    using Nodes = ZKUMapImpl<ZKIdentifier, ZKANewNode*, kAllocBucketGeneral,
                             ZKUMapRemoval_Delete<ZKIdentifier, ZKANewNode*, kAllocBucketGeneral>>;

    void replaceNode(ZKANewNode*& filed, ZKANewNode* node);

    Nodes mNodes;
    IZKErrorHandler& mErrors;
};
