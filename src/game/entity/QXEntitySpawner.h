#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "entity/IZKEntityGroup.h"
#include "game/entity/IQXDynamicEntityManager.h"

#include <array>
#include <span>
#include <string>
#include <vector>

class ISALReportWriter;
class IQXEntityPlacementStrategy;
class IZKEntityMgr;
class IZKEntityTeleporter;
class IZKErrorHandler;
class IZKPropertyVector;
class IZKUResourceManager;
class IZKURandom;
class QXEntitySpawnPoints;
class ZKUTransform;
class ZKInstanceCappedEntityManager;

// The setting's dynamic entity manager. On the bus it spawns entities from descriptions
// ("SpawnEntity", "SpawnEntityWithOperators", and "SpawnInstanceCappedEntityWithOperators" through
// the instance caps), swaps and removes spawned ones ("ReplaceEntity", "RemoveSpawnedEntity",
// "ToolWellRemoveAll"), and places the animals that may stand at interaction points: with the
// default placement on "ExhibitPlayReset", at a challenge's performance points on
// "SetupAnimalsForChallenge". Malformed requests spawn nothing and are reported.
class QXEntitySpawner : public IQXDynamicEntityManager, public ZKUListener
{
public:
    struct Services
    {
        IZKEntityMgr& entities;
        ZKInstanceCappedEntityManager& capped;
        IZKEntityTeleporter& teleporter;
        // Serves the default placement file.
        IZKUResourceManager& resources;
        // Chooses among the descriptions of "IsRandom" requests.
        IZKURandom const& random;
        IZKErrorHandler& errors;
        // Gets one line per exhibit play reset that placed animals; null: none.
        ISALReportWriter* reports = nullptr;
    };

    QXEntitySpawner(IZKUMessageHandler& bus, Services const& services);
    ~QXEntitySpawner() override;
    QXEntitySpawner(QXEntitySpawner const&) = delete;
    QXEntitySpawner& operator=(QXEntitySpawner const&) = delete;

    // Made with the invalid identifier and parent, so that both come from the description.
    ZKEntityHandle spawnEntity(ZKURefCountedPtr<IZKPropertyMap> description) override;
    void removeEntity(IZKEntity* entity) override;
    // Moves each listed entity that may not stand at interaction points to the teleport point its
    // "DestinationString" names; an unknown name is reported and moves nothing.
    void moveEntitiesWithOnlyADestinationString(std::span<IZKEntity* const> entities);

    void processMessage(ZKUMessage const& message) override;

private:
    // In the order they are subscribed.
    static std::array<unsigned int, 8> subscriptions();

    void handleRequest(unsigned int type, ZKURefCountedPtr<IZKPropertyMap> const& request);
    void spawnWithOperators(ZKURefCountedPtr<IZKPropertyMap> const& request);
    void spawnInstanceCapped(ZKURefCountedPtr<IZKPropertyMap> const& request);
    // Through the cap of the map's "Description"; a refused map adds nothing to the scratch list.
    void spawnCapped(ZKURefCountedPtr<IZKPropertyMap> description, ZKUTransform const* imposed);
    void replaceEntity(IZKPropertyMap const& request);
    // The descriptions a request names: with "IsRandom" one element of its "Descriptions" at
    // random, itself a vector. Null, reported, when they are missing or not vectors.
    ZKURefCountedPtr<IZKPropertyVector> chooseDescriptions(IZKPropertyMap const& request, char const* what);
    void setupAnimalsForChallenge(IZKPropertyMap const& request);
    void exhibitPlayReset(bool initialBehavior);
    IZKEntityGroup::EntityList findAnimals();
    // Hands the strategy each animal that may stand at interaction points; answers "<animal> at
    // <spawn point>" for each one placed.
    static std::vector<std::string> placeAnimals(IZKEntityGroup::EntityList const& animals,
                                                 QXEntitySpawnPoints& points, IQXEntityPlacementStrategy& strategy);
    void report(char const* format, char const* detail);

    std::vector<IZKEntity*, ZKAllocator<IZKEntity*, kAllocBucketGeneral>> mScratch;
    IZKEntityMgr& mEntities;
    ZKInstanceCappedEntityManager& mCapped;
    IZKEntityTeleporter& mTeleporter;
    IZKUResourceManager& mResources;
    IZKURandom const& mRandom;
    IZKErrorHandler& mErrors;
    ISALReportWriter* mReports;
};
