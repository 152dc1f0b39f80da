/*
 * Builds the tree of markers from data, answers queries by id, and loads and saves the markers.
 * The map owns the nodes, while the parent links between them are plain pointers that have to be
 * moved before a node is deleted. Changing a marker goes through the node, which passes the change
 * up to its parents; the save therefore needs just the nodes' own markers.
 */
#include "logic/progress/ZKANewManager.h"

#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "logic/progress/ZKANewNodeFactory.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyVector.h"

void ZKANewManager::addNewData(ZKURefCountedConstPtr<IZKPropertyVector> const& data)
{
    if (!data)
    {
        return;
    }
    ZKANewNodeFactory const factory(*this);
    for (PropertyTypeValuePair const& element : *data)
    {
        ZKURefCountedPtr<IZKPropertyMap> const entry = ZKAPropertyMapList::elementMap(element);
        if (!entry)
        {
            mErrors.report("A new-item entry that is no property map is skipped.");
            continue;
        }
        // A null node needs no check here, because addNode() ignores it.
        addNode(factory.createNewNode(entry));
    }
}

void ZKANewManager::addNode(ZKANewNode* node)
{
    if (node == nullptr)
    {
        return;
    }
    if (!node->getID().isValid())
    {
        delete node;
        return;
    }
    Nodes::iterator const present = mNodes.find(node->getID());
    if (present == mNodes.end())
    {
        mNodes.insert(node->getID(), node, true);
    }
    else if (present->value != node)
    {
        // Reached for a different node with the same id; adding the very node that is already
        // filed does nothing.
        replaceNode(present->value, node);
    }
}

// Puts node in the place of filed, a reference to the value inside the map entry. The replaced
// node's children move over, but its own marker does not.
void ZKANewManager::replaceNode(ZKANewNode*& filed, ZKANewNode* node)
{
    ZKANewNode* const replaced = filed;
    // A parent at or below the replaced node would close a loop once its children move over.
    for (ZKANewNode const* above = node->getParent(); above != nullptr; above = above->getParent())
    {
        if (above == replaced)
        {
            mErrors.report("A new-item entry below itself becomes a root.");
            node->setParent(nullptr);
            break;
        }
    }
    // Detached first, so that the former parent stops counting it and the changes made while its
    // children leave do not travel further up.
    replaced->setParent(nullptr);
    for (Nodes::MapEntry const& entry : mNodes)
    {
        if (entry.value->getParent() == replaced)
        {
            // setParent() moves the count as well: with two new children, the replaced node's
            // count falls by 2 and that of node rises by 2.
            entry.value->setParent(node);
        }
    }
    // The entry is redirected before the delete, and by now no child points to the replaced node
    // any more.
    filed = node;
    delete replaced;
}

bool ZKANewManager::isNew(ZKIdentifier const& id) const
{
    ZKANewNode const* const node = getNode(id);
    return node != nullptr && node->isNew();
}

void ZKANewManager::enableNew(ZKIdentifier const& id)
{
    if (ZKANewNode* const node = getNode(id))
    {
        node->addNew();
    }
}

void ZKANewManager::disableNew(ZKIdentifier const& id)
{
    if (ZKANewNode* const node = getNode(id))
    {
        node->removeNew();
    }
}

ZKANewNode* ZKANewManager::getNode(ZKIdentifier const& id)
{
    Nodes::iterator const found = mNodes.find(id);
    return found != mNodes.end() ? found->value : nullptr;
}

ZKANewNode const* ZKANewManager::getNode(ZKIdentifier const& id) const
{
    Nodes::const_iterator const found = mNodes.find(id);
    return found != mNodes.end() ? found->value : nullptr;
}

void ZKANewManager::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    // All nodes are reset before any id is marked. Resetting a parent after one of its children
    // was marked would wipe the count that the child had just raised.
    for (Nodes::MapEntry const& entry : mNodes)
    {
        entry.value->reset();
    }
    // A version 10 save gives null here and leaves every marker cleared; version 11 is the first
    // whose list is read.
    ZKURefCountedPtr<IZKPropertyVector> const ids =
        version >= kFirstVersionWithNewList ? map.getPropertyVector(kNewListToken, nullptr) : nullptr;
    if (!ids)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *ids)
    {
        ZKIdentifier const* const id =
            element.value != nullptr ? element.value->tryGet<ZKIdentifier>() : nullptr;
        if (id == nullptr)
        {
            mErrors.report("A saved new item that is no identifier is skipped.");
            continue;
        }
        // Ids the data no longer defines are dropped.
        enableNew(*id);
    }
}

void ZKANewManager::saveToPropertyMap(IZKPropertyMap& map)
{
    ZKURefCountedPtr<IZKPropertyVector> const ids =
        ZKAPropertyMapList::setNewList(map, kNewListToken, kAllocBucketLoading);
    if (!ids)
    {
        mErrors.report("The new items could not be saved: out of memory.");
        return;
    }
    for (Nodes::MapEntry const& entry : mNodes)
    {
        // A node that is new merely because of its children is left out; marking those children on
        // load makes it new again.
        if (!entry.value->isLocallyNew())
        {
            continue;
        }
        ZKAPropertyMapList::appendIdentifier(*ids, entry.value->getID(), kAllocBucketGeneral);
    }
}
