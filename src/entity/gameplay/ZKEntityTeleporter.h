#pragma once
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKStringToken.h"
#include "entity/gameplay/IZKEntityTeleporter.h"

#include <utility>
#include <vector>

class IZKEntityMgr;
class IZKUResourceManager;

// The setting's teleport points. The player-proxy point, named by the configuration file, is kept
// apart from the others and has no place until it is added. Moves entities on "TeleportEntity".
class ZKEntityTeleporter : public IZKEntityTeleporter, public ZKUListener
{
public:
    static constexpr eAllocBucket kAllocBucketPoints = static_cast<eAllocBucket>(49);
    static constexpr char16_t const* kConfigurationFile = u"Objects/PlayerProxy/Data/EntityTeleporter.xml";

    // Without the configuration file there is no player-proxy point.
    ZKEntityTeleporter(IZKUMessageHandler& handler, IZKEntityMgr& entities, IZKUResourceManager& resources);
    ~ZKEntityTeleporter() override;

    void addTeleportPoint(ZKStringToken const& name, ZKUTransform const& transform) override;
    void moveEntity(IZKEntity& entity, ZKUTransform const& transform) override;
    bool moveEntity(IZKEntity& entity, ZKStringToken const& name) override;
    unsigned long getNumTeleportPoints() const override { return mPoints.size(); }
    void moveEntityToTeleportPoint(IZKEntity& entity, unsigned long index) override;

    // "TeleportEntity": moves "Entity", else the first entity named "EntityByName", to
    // "DestinationString".
    void processMessage(ZKUMessage const& message) override;

    ZKStringToken const& getPlayerProxyPointName() const { return mPlayerProxyName; }

private:
    using Point = std::pair<ZKStringToken, ZKUTransform>;

    bool isPlayerProxy(ZKStringToken const& name) const;
    IZKEntity* lookupByName(ZKStringToken const& name) const;

    IZKEntityMgr& mEntities;
    ZKStringToken mPlayerProxyName;
    ZKUTransform mPlayerProxyTransform;
    bool mHasPlayerProxyPoint = false;
    std::vector<Point, ZKAllocator<Point, kAllocBucketPoints>> mPoints;
};
