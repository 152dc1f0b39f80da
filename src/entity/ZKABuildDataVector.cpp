/*
 * Manages the slots of one tree level and routes work to the levels below. Adding and removing go
 * by GUID through the nodes' current options, while names only identify slots within one level.
 * Nodes read from a saved form have GUID 0, so placeAllEntities has to give them their entities'
 * GUIDs before they can be found that way.
 */
#include "entity/ZKABuildDataVector.h"

#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "entity/IZKEntityMgr.h"
#include "entity/ZKABuildData.h"
#include "property/keys/ZKPropertyType.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"

ZKABuildDataVector::~ZKABuildDataVector()
{
    for (ZKABuildData* node : mNodes)
    {
        delete node;
    }
}

ZKABuildData* ZKABuildDataVector::add(ZKABuildData const& data)
{
    // The parent passes the data to its current option's vector, which runs this method again. The
    // search there starts below the parent, so it normally finds nothing and the data is merged or
    // appended at that level.
    if (ZKABuildData* const parent = getParentOf(data.getParentGUID()))
    {
        return parent->addChild(data);
    }
    if (ZKABuildData* const same = getChildNonConst(data.getName()))
    {
        same->copyBuildData(data);
        return same;
    }
    mNodes.push_back(new (kAllocBucketLoading) ZKABuildData(data));
    return mNodes.back();
}

bool ZKABuildDataVector::remove(unsigned int guid)
{
    for (ZKABuildData* node : mNodes)
    {
        // The node only empties its slot and stays in mNodes. hasChildren remains true, and a
        // later add with the same name and no matching parent reuses the node.
        if (node->removeChild(guid))
        {
            return true;
        }
    }
    return false;
}

ZKABuildData const* ZKABuildDataVector::getChild(ZKStringToken const& name) const
{
    for (ZKABuildData const* node : mNodes)
    {
        if (node->getName() == name)
        {
            return node;
        }
    }
    return nullptr;
}

ZKABuildData* ZKABuildDataVector::getChildNonConst(ZKStringToken const& name)
{
    return const_cast<ZKABuildData*>(getChild(name));
}

ZKABuildData* ZKABuildDataVector::getParentOf(unsigned int guid)
{
    // Zero is shared by the nodes without an entity, so matching it would pick an arbitrary one.
    // Data with parent GUID 0 therefore falls through to this level in add.
    if (guid == 0)
    {
        return nullptr;
    }
    for (ZKABuildData* node : mNodes)
    {
        if (node->getGUID() == guid)
        {
            return node;
        }
        if (ZKABuildData* const found = node->getParentOf(guid))
        {
            return found;
        }
    }
    return nullptr;
}

ZKURefCountedPtr<IZKPropertyVector> ZKABuildDataVector::serialize() const
{
    ZKURefCountedPtr<IZKPropertyVector> const forms(new (kAllocBucketGeneral)
                                                        ZKPropertyVector(mNodes.size()));
    for (ZKABuildData const* node : mNodes)
    {
        forms->addProperty(kPropertyType_propertymap, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                          kAllocBucketGeneral, node->serialize()));
    }
    return forms;
}

void ZKABuildDataVector::unserialize(ZKURefCountedPtr<IZKPropertyVector> const& forms,
                                     IZKErrorHandler& errors)
{
    if (!forms)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *forms)
    {
        ZKURefCountedPtr<IZKPropertyMap> const form(*element.value);
        if (form)
        {
            mNodes.push_back(new (kAllocBucketLoading) ZKABuildData(form, errors));
        }
    }
}

void ZKABuildDataVector::placeAllEntities(IZKUMessageHandler& handler, IZKEntityMgr& manager)
{
    for (ZKABuildData* node : mNodes)
    {
        ZKEntityHandle const slot = manager.getEntity(node->getName());
        // The GUID is set before the message goes out, so the node can already be found by it
        // while the message is handled. It is also written when no entity was found, which
        // replaces an outdated value.
        node->setGUID(slot.getGUID());
        if (slot.isValid())
        {
            handler.dispatchMessage(ZKUEntityHandleMessage(ZKAMsg::PlaceBuildItem, slot));
        }
    }
}
