/*
 * Keeps named transforms and moves entities to them, on direct calls or on a TeleportEntity
 * message. mPoints stays sorted by name, which the binary search in the named moveEntity depends
 * on, and indexes refer to that order. The player-proxy point is kept outside the list, so it is
 * neither counted nor reachable by index. The moves all end in the moveEntity that takes a
 * transform, which flags the entity as just teleported.
 */
#include "entity/gameplay/ZKEntityTeleporter.h"

#include "core/math/ZKEntityHandle.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/ZKEntityPropertyMatchesOperator.h"
#include "entity/ZKEntityRedirectGroup.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "resource/IZKUResourceManager.h"

#include <algorithm>

ZKEntityTeleporter::ZKEntityTeleporter(IZKUMessageHandler& handler, IZKEntityMgr& entities,
                                       IZKUResourceManager& resources)
    : ZKUListener(handler), mEntities(entities)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const configuration = resources.loadTypedConst<IZKPropertyMap>(
        ZKUResourceName(kConfigurationFile), true, kResourceTypePMap);
    if (configuration)
    {
        mPlayerProxyName =
            configuration->getStringToken(kPlayerProxyPointNameToken, ZKStringToken::sEmptyString);
    }
    handler.subscribeToMessage(ZKAMsg::TeleportEntity, this);
}

ZKEntityTeleporter::~ZKEntityTeleporter()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::TeleportEntity, this);
}

void ZKEntityTeleporter::addTeleportPoint(ZKStringToken const& name, ZKUTransform const& transform)
{
    if (isPlayerProxy(name))
    {
        mPlayerProxyTransform = transform;
        mHasPlayerProxyPoint = true;
        return;
    }
    auto const known =
        std::find_if(mPoints.begin(), mPoints.end(), [&](Point const& p) { return p.first == name; });
    if (known != mPoints.end())
    {
        // A known name gets its new transform in place, so order and indexes hold.
        known->second = transform;
        return;
    }
    mPoints.emplace_back(name, transform);
    // Must use the same comparison as the lower_bound in moveEntity. A new point that sorts ahead
    // of others raises their indexes by one, so an index kept from before may then mean another
    // point.
    std::sort(mPoints.begin(), mPoints.end(),
              [](Point const& a, Point const& b) { return a.first.compare(b.first) < 0; });
}

void ZKEntityTeleporter::moveEntity(IZKEntity& entity, ZKUTransform const& transform)
{
    entity.setProperty(kJustTeleportedToken, true, kAllocBucketGeneral);
    entity.setWorldTransform(transform, true);
}

bool ZKEntityTeleporter::moveEntity(IZKEntity& entity, ZKStringToken const& name)
{
    if (isPlayerProxy(name))
    {
        if (mHasPlayerProxyPoint)
        {
            moveEntity(entity, mPlayerProxyTransform);
        }
        // False until the proxy point has been added, even though its name is known.
        return mHasPlayerProxyPoint;
    }
    auto const found =
        std::lower_bound(mPoints.begin(), mPoints.end(), name,
                         [](Point const& p, ZKStringToken const& n) { return p.first.compare(n) < 0; });
    // lower_bound gives the first point not less than the name, which may be a different one,
    // hence the second test.
    if (found == mPoints.end() || found->first != name)
    {
        return false;
    }
    moveEntity(entity, found->second);
    return true;
}

void ZKEntityTeleporter::moveEntityToTeleportPoint(IZKEntity& entity, unsigned long index)
{
    if (index < mPoints.size())
    {
        moveEntity(entity, mPoints[index].second);
    }
}

void ZKEntityTeleporter::processMessage(ZKUMessage const& message)
{
    // The cast is unchecked: a TeleportEntity message has to be a ZKPropertyMapMessage.
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    if (!map)
    {
        return;
    }
    IZKEntity* entity = nullptr;
    if (ZKEntityHandle const* handle = map->getPropertyPointerConst<ZKEntityHandle>(kEntityToken))
    {
        entity = const_cast<IZKEntity*>(handle->getConst());
    }
    // Also true when a handle was given but yields no entity, so the name is the fallback for both
    // cases.
    if (entity == nullptr)
    {
        ZKStringToken const& name = map->getStringToken(kEntityByNameToken, ZKStringToken::sEmptyString);
        entity = name.empty() ? nullptr : lookupByName(name);
    }
    if (entity != nullptr)
    {
        // The result is dropped: an unknown destination leaves the entity where it is.
        moveEntity(*entity, map->getStringToken(kDestinationStringToken, ZKStringToken::sEmptyString));
    }
}

bool ZKEntityTeleporter::isPlayerProxy(ZKStringToken const& name) const
{
    // While no name is configured, an empty name does not count as the proxy point; it is looked
    // up like any other.
    return !mPlayerProxyName.empty() && name == mPlayerProxyName;
}

IZKEntity* ZKEntityTeleporter::lookupByName(ZKStringToken const& name) const
{
    ZKEntityPropertyMatchesOperator named(
        kNameToken, ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, name));
    IZKEntityGroup::EntityList found;
    mEntities.getEntityRedirectGroup().findMatchingEntities(named, found);
    return found.empty() ? nullptr : found.front();
}
