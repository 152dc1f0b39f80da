/*
 * Turns bus messages into the creation, removal and placement of entities. The constructor
 * subscribes to a fixed list of types and the destructor unsubscribes from the same list.
 * processMessage sorts messages by type and payload class, and handleRequest sorts those that
 * carry a property map. Plain spawns go to the entity manager, capped spawns and replacements to
 * mCapped; mScratch holds the capped spawns of a request until its operators have run. Placement
 * builds its spawn points and teleport points anew for each request and passes the animals to a
 * strategy through placeAnimals.
 */
#include "game/entity/QXEntitySpawner.h"

#include "ai/JVRPropKeys.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/IZKURandom.h"
#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/platform/ISALReportWriter.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/ZKInstanceCappedEntityManager.h"
#include "entity/ZKIsAnimalOperator.h"
#include "entity/gameplay/IZKEntityTeleporter.h"
#include "entity/gameplay/ZKEntityTeleportPoints.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/entity/QXEntityPlacementChallenge.h"
#include "game/entity/QXEntityPlacementDefault.h"
#include "game/entity/QXEntitySpawnPoints.h"
#include "logic/IZKPropertyMapOperator.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
// Null both when the element is absent and when it holds something other than a vector;
// chooseDescriptions reports either as a malformed list.
ZKURefCountedPtr<IZKPropertyVector> elementVector(IZKPropertyVector const& list, unsigned long index)
{
    ZKPropertyValue const* const value = list.at(index);
    auto const* const vector =
        value != nullptr ? value->tryGet<ZKURefCountedPtr<IZKPropertyVector>>() : nullptr;
    return vector != nullptr ? *vector : nullptr;
}

void applyOperators(IZKPropertyMap const& request, IZKEntity& entity)
{
    auto const* const operators =
        request.getCheckedPointer<ZKURefCountedPtr<IZKPropertyMapOperator>>(kPropertyMapOperatorsToken);
    // The property may be missing, or present with a null operator; both leave the entity as it
    // was created.
    if (operators != nullptr && *operators)
    {
        (*operators)->operate(entity);
    }
}
} // namespace

QXEntitySpawner::QXEntitySpawner(IZKUMessageHandler& bus, Services const& services)
    : ZKUListener(bus), mEntities(services.entities), mCapped(services.capped), mTeleporter(services.teleporter),
      mResources(services.resources), mRandom(services.random), mErrors(services.errors), mReports(services.reports)
{
    for (unsigned int type : subscriptions())
    {
        bus.subscribeToMessage(type, this);
    }
}

QXEntitySpawner::~QXEntitySpawner()
{
    for (unsigned int type : subscriptions())
    {
        getMessageHandler().unsubscribeToMessage(type, this);
    }
}

// The constructor and destructor both walk this list, so a type added here is subscribed and
// unsubscribed together, but it also needs a branch in processMessage or handleRequest to have an
// effect. The array size has to follow the number of entries: a size too large would leave zeros
// at the end, and type 0 would be subscribed.
std::array<unsigned int, 8> QXEntitySpawner::subscriptions()
{
    return {ZKAMsg::SpawnEntity,
            ZKAMsg::ReplaceEntity,
            ZKAMsg::SpawnEntityWithOperators,
            ZKAMsg::SpawnInstanceCappedEntityWithOperators,
            ZKAMsg::RemoveSpawnedEntity,
            ZKAMsg::SetupAnimalsForChallenge,
            QXMessageTypes::ExhibitPlayReset,
            QXMessageTypes::ToolWellRemoveAll};
}

ZKEntityHandle QXEntitySpawner::spawnEntity(ZKURefCountedPtr<IZKPropertyMap> description)
{
    // Bus requests with a null map already end in handleRequest, so this serves direct callers.
    if (!description)
    {
        return ZKEntityHandle();
    }
    return mEntities.createEntity(std::move(description), ZKIdentifier::sInvalidIdentifier,
                                  IZKUGUIDGenerator::kInvalidGUID);
}

void QXEntitySpawner::removeEntity(IZKEntity* entity)
{
    // The bus removal passes the result of its GUID lookup straight in, so a null one ends here.
    if (entity != nullptr)
    {
        mEntities.destroyEntity(entity);
    }
}

void QXEntitySpawner::moveEntitiesWithOnlyADestinationString(std::span<IZKEntity* const> entities)
{
    for (IZKEntity* entity : entities)
    {
        // The opposite of the test in placeAnimals: an entity with this flag is left to the
        // placement strategies.
        if (entity->getBool(kCanSpawnAtInteractionPointToken, false))
        {
            continue;
        }
        ZKStringToken const& destination = entity->getStringToken(kDestinationStringToken, ZKStringToken::sEmptyString);
        // An empty destination means that none was given, so it is neither tried nor reported. The
        // order of the two tests keeps moveEntity from being called with it.
        if (!destination.empty() && !mTeleporter.moveEntity(*entity, destination))
        {
            ZKString text;
            text.printf("Entity \"%s\" names the destination \"%s\", which is no teleport point; it stays where it is.",
                        entity->getName().getStr().c_str(), destination.getStr().c_str());
            mErrors.report(text.c_str());
        }
    }
}

void QXEntitySpawner::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    // The casts check the payload class, since the type id alone does not prove it. A message
    // whose payload does not fit its type matches no branch here, or reaches handleRequest with a
    // property map and is ignored there for want of a branch.
    auto const* const removal = dynamic_cast<ZKUGUIDMessage const*>(&message);
    auto const* const reset = dynamic_cast<ZKUBoolMessage const*>(&message);
    auto const* const request = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    if (type == ZKAMsg::RemoveSpawnedEntity && removal != nullptr)
    {
        removeEntity(mEntities.getEntityByGUID(removal->getGUID()));
    }
    else if (type == QXMessageTypes::ExhibitPlayReset && reset != nullptr)
    {
        exhibitPlayReset(reset->getValue());
    }
    else if (type == QXMessageTypes::ToolWellRemoveAll)
    {
        // Chosen by type alone, as this message needs no payload.
        mCapped.removeEntities();
    }
    else if (request != nullptr)
    {
        handleRequest(type, request->getVal());
    }
}

void QXEntitySpawner::handleRequest(unsigned int type, ZKURefCountedPtr<IZKPropertyMap> const& request)
{
    if (!request)
    {
        return;
    }
    if (type == ZKAMsg::SpawnEntity)
    {
        spawnEntity(request);
    }
    else if (type == ZKAMsg::SpawnEntityWithOperators)
    {
        spawnWithOperators(request);
    }
    else if (type == ZKAMsg::SpawnInstanceCappedEntityWithOperators)
    {
        spawnInstanceCapped(request);
    }
    else if (type == ZKAMsg::ReplaceEntity)
    {
        replaceEntity(*request);
    }
    else if (type == ZKAMsg::SetupAnimalsForChallenge)
    {
        setupAnimalsForChallenge(*request);
    }
}

void QXEntitySpawner::spawnWithOperators(ZKURefCountedPtr<IZKPropertyMap> const& request)
{
    ZKEntityHandle spawned = spawnEntity(request);
    // The operators need an existing entity, so a spawn that yields none skips them.
    if (IZKEntity* const entity = spawned.operator->())
    {
        applyOperators(*request, *entity);
    }
}

// Without "IsRandom" the request is itself the one description to spawn; with it, the maps of one
// randomly chosen list are spawned. All spawns come first and the operators run afterwards over
// the collected entities.
void QXEntitySpawner::spawnInstanceCapped(ZKURefCountedPtr<IZKPropertyMap> const& request)
{
    mScratch.clear();
    // Without a "Transform" to pass on, each map keeps its own.
    ZKUTransform const* const found = request->getBool(kPropagateTransformToken, false)
                                          ? request->getPropertyPointerConst<ZKUTransform>(kTransformToken)
                                          : nullptr;
    // A copy: the spawned maps may be the request itself.
    ZKUTransform const copy = found != nullptr ? *found : ZKUTransform();
    // From here on, found only tells whether there was a "Transform" to pass on; the spawns get
    // the copy, which setProperty on a map cannot overwrite.
    ZKUTransform const* const imposed = found != nullptr ? &copy : nullptr;
    if (!request->getBool(kIsRandomToken, false))
    {
        spawnCapped(request, imposed);
    }
    else if (ZKURefCountedPtr<IZKPropertyVector> const chosen = chooseDescriptions(*request, "Instance-capped spawn"))
    {
        for (unsigned long i = 0; i < chosen->size(); ++i)
        {
            // An element that is not a map is passed over, and the rest of the list is still
            // spawned.
            if (ZKURefCountedPtr<IZKPropertyMap> const map = ZKAPropertyMapList::elementMap(*chosen->getTypeValuePair(i)))
            {
                spawnCapped(map, imposed);
            }
        }
    }
    // Indexed: an operator's message may start another capped spawn, which empties the list.
    for (std::size_t i = 0; i < mScratch.size(); ++i)
    {
        // The operators come from the request, not from the single maps of the chosen list.
        applyOperators(*request, *mScratch[i]);
    }
    mScratch.clear();
}

void QXEntitySpawner::spawnCapped(ZKURefCountedPtr<IZKPropertyMap> description, ZKUTransform const* imposed)
{
    ZKStringToken const* const kind = description->getPropertyPointerConst<ZKStringToken>(kDescriptionToken);
    if (kind == nullptr)
    {
        report("%s: a map without \"Description\" spawns nothing.", "Instance-capped spawn");
        return;
    }
    if (imposed != nullptr)
    {
        // Has to come before tryCreateEntity, which is given this same map. Only the pointer is
        // passed by value, so the write lands in the caller's map.
        description->setProperty(kTransformToken, *imposed, kAllocBucketGeneral);
    }
    if (IZKEntity* const entity = mCapped.tryCreateEntity(ZKStringToken(*kind), description))
    {
        mScratch.push_back(entity);
    }
}

void QXEntitySpawner::replaceEntity(IZKPropertyMap const& request)
{
    if (ZKURefCountedPtr<IZKPropertyVector> const descriptions = chooseDescriptions(request, "Entity replacement"))
    {
        // A request without a GUID passes 0. The list is the whole "Descriptions" vector, or with
        // "IsRandom" the one inner list that was drawn.
        mCapped.replaceEntity(request.getUnsignedInt(kGUIDToken, 0u), *descriptions);
    }
}

// Take "Descriptions" as [[A, B], [C]]. With "IsRandom" a draw of 0 returns [A, B] and a draw of 1
// returns [C]; without it the outer list is returned unchanged. Only replaceEntity uses the
// unchanged list, since spawnInstanceCapped calls this for random requests alone.
ZKURefCountedPtr<IZKPropertyVector> QXEntitySpawner::chooseDescriptions(IZKPropertyMap const& request,
                                                                         char const* what)
{
    ZKURefCountedPtr<IZKPropertyVector> const descriptions = request.getPropertyVector(kDescriptionsToken, nullptr);
    if (!descriptions)
    {
        report("%s: the request has no \"Descriptions\" list; nothing is spawned.", what);
        return nullptr;
    }
    if (!request.getBool(kIsRandomToken, false))
    {
        return descriptions;
    }
    // There is nothing to draw from, so an empty list ends quietly, unlike a missing one.
    if (descriptions->size() == 0)
    {
        return nullptr;
    }
    ZKURefCountedPtr<IZKPropertyVector> chosen =
        elementVector(*descriptions, static_cast<unsigned long>(mRandom.chooseIndex(descriptions->size())));
    if (!chosen)
    {
        report("%s: a random choice of \"Descriptions\" must be a list of lists; nothing is spawned.", what);
    }
    return chosen;
}

// The format must hold exactly one %s, which detail fills.
void QXEntitySpawner::report(char const* format, char const* detail)
{
    ZKString text;
    text.printf(format, detail);
    mErrors.report(text.c_str());
}

IZKEntityGroup::EntityList QXEntitySpawner::findAnimals()
{
    ZKIsAnimalOperator isAnimal;
    IZKEntityGroup::EntityList animals;
    mEntities.findMatchingEntities(isAnimal, animals);
    return animals;
}

void QXEntitySpawner::setupAnimalsForChallenge(IZKPropertyMap const& request)
{
    ePerformanceTypes const* const performance =
        request.getPropertyPointerConst<ePerformanceTypes>(kPerformanceTypeToken);
    // Without a performance type the search is skipped and the list stays empty, so the one test
    // below covers both cases, and *performance is read only when it exists.
    IZKEntityGroup::EntityList const animals = performance != nullptr ? findAnimals() : IZKEntityGroup::EntityList();
    if (animals.empty())
    {
        return;
    }
    // Built for this request, so all points start out free whatever earlier placements took.
    QXEntitySpawnPoints points(mEntities, mErrors);
    ZKEntityTeleportPoints teleportPoints(mTeleporter);
    QXEntityPlacementChallenge challenge(teleportPoints, *performance, getMessageHandler());
    placeAnimals(animals, points, challenge);
}

void QXEntitySpawner::exhibitPlayReset(bool initialBehavior)
{
    IZKEntityGroup::EntityList const animals = findAnimals();
    if (animals.empty())
    {
        return;
    }
    QXEntitySpawnPoints points(mEntities, mErrors);
    ZKEntityTeleportPoints teleportPoints(mTeleporter);
    QXEntityPlacementDefault placement(teleportPoints, mResources, getMessageHandler(), initialBehavior, mErrors);
    std::vector<std::string> const placed = placeAnimals(animals, points, placement);
    // Tested after the placement, because the animals must be placed whether or not anyone wants
    // the report line.
    if (mReports == nullptr || placed.empty())
    {
        return;
    }
    // Two placed animals give a line such as "Exhibit play reset: 2 animals placed [a at p, b at
    // no spawn point]".
    std::string line = "Exhibit play reset: " + std::to_string(placed.size()) +
                       (placed.size() == 1 ? " animal" : " animals") + " placed [";
    for (std::size_t i = 0; i < placed.size(); ++i)
    {
        line += (i == 0 ? "" : ", ") + placed[i];
    }
    mReports->addReportLine((line + "]").c_str());
}

std::vector<std::string> QXEntitySpawner::placeAnimals(IZKEntityGroup::EntityList const& animals,
                                                       QXEntitySpawnPoints& points,
                                                       IQXEntityPlacementStrategy& strategy)
{
    std::vector<std::string> placed;
    for (IZKEntity* animal : animals)
    {
        if (!animal->getBool(kCanSpawnAtInteractionPointToken, false))
        {
            continue;
        }
        // The strategy answers only whether it moved the animal, so the point is worked out by
        // comparing the last taken point before and after. A point is taken at most once in a
        // pass, so a new take always changes it. If it was P1 and is now P2, the animal is listed
        // at P2; if it is still P1, the entry says "no spawn point".
        IZKEntity const* const before = points.getLastTaken();
        if (strategy.moveEntity(*animal, points))
        {
            IZKEntity const* const taken = points.getLastTaken();
            placed.push_back(std::string(animal->getName().getStr().c_str()) + " at " +
                             (taken != before ? taken->getName().getStr().c_str() : "no spawn point"));
        }
    }
    return placed;
}
