/*
 * Builds an entity in three stages: createEntity layers the instance data over the shared
 * description and loads the scene, build hangs the components on the new entity one by one, and
 * createSubEntities feeds the nested maps back into createEntity. The entity's property map is the
 * channel between the steps: each stores its result there under a key, and later steps read it
 * back. The order therefore matters, and a step that needs a scale, a GUID or a component must
 * follow the one that writes it. The preview flag is the state shared along the recursion, so a
 * preview's sub-entities are previews too.
 */
#include "game/entity/QXEntityFactory.h"

#include "animation/IZKBehaviorComponent.h"
#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKString.h"
#include "entity/IZKAnimalRecordFactory.h"
#include "entity/IZKEntityGroup.h"
#include "entity/IZKVariableTableFactory.h"
#include "entity/ZKEntity.h"
#include "entity/ZKHeadlookInfoFactory.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "entity/ZKPerceptionInfoContainerFactory.h"
#include "entity/IZKHeadlookInfo.h"
#include "entity/render/ZKAddEntityToViewMsg.h"
#include "entity/render/ZKEntityScaleFetcher.h"
#include "game/animal/IQXEntityMeshModifierHelpersLoader.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/IZKControllerManager.h"
#include "game/entity/IZKHavokFactory.h"
#include "game/entity/IZKEntityAttachmentMgr.h"
#include "game/entity/IZKPropertyMapManipulator.h"
#include "game/entity/QXEntityAttachmentComponent.h"
#include "game/entity/QXNavRepLoader.h"
#include "game/entity/component/QXAnimationComponent.h"
#include "game/entity/component/QXModelComponent.h"
#include "game/entity/component/QXTopologyComponent.h"
#include "physics/IZKPhysicsComponent.h"
#include "physics/IZKPhysicsComponentFactory.h"
#include "property/cache/ZKArchetypePropertyMap.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyCopierVisitor.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValue.h"
#include "render/scene/ZKGScene.h"
#include "render/scene/ZKGSceneLoader.h"
#include "resource/IZKUResourceManager.h"

// Where the entity and what it holds are allocated.
constexpr eAllocBucket kAllocBucketQXEntityFactory = static_cast<eAllocBucket>(13);

QXEntityFactory::QXEntityFactory(IZKUMessageHandler& handler, IZKControllerManager& controllers,
                                 IZKUGUIDGenerator& guids, IZKUResourceManager& resources, ZKPropertyMapFactory& maps,
                                 ZKPropertyKeyToTypeMap const& keyTypes, ZKGSceneLoader const& scenes,
                                 IZKErrorHandler& errors, Services const& services)
    : mHandler(handler), mControllers(controllers), mGUIDs(guids), mResources(resources), mMaps(maps),
      mCopiers(keyTypes), mScenes(scenes), mErrors(errors), mServices(services)
{
}

QXEntityFactory::~QXEntityFactory() = default;

void QXEntityFactory::addPropertyMapManipulator(IZKPropertyMapManipulator* manipulator)
{
    mManipulators.emplace_back(manipulator);
}

// The range is cut at one and two steps above the minimum. With a range of 1.0 to 2.0 the step is
// 0.333, so a scale of 1.2 gives 0, 1.5 gives 1 and 1.7 gives 2. A scale exactly on a cut belongs
// to the class above it. When both limits are equal the step is 0, and a scale equal to them gives
// 2.
int QXEntityFactory::findAnimalSize(float scale, float minScale, float maxScale)
{
    float const step = kAnimalSizeStep * (maxScale - minScale);
    if (scale < minScale + step)
    {
        return 0;
    }
    return scale < minScale + step + step ? 1 : 2;
}

ZKURefCountedPtr<IZKPropertyMap>
QXEntityFactory::buildEntityDescription(ZKURefCountedPtr<IZKPropertyMap> const& creationMap)
{
    ZKURefCountedPtr<IZKPropertyMap> instance = creationMap;
    // With the flag set, instance and creationMap are the same map, so the properties merged in
    // below are written into the caller's own map. Otherwise the caller's map stays as it was.
    if (!creationMap->getBool(kDoNotDupeEntityInstanceToken, false))
    {
        instance = mMaps.createPropertyMap(kAllocBucketQXEntityFactory);
        if (!instance)
        {
            return nullptr;
        }
        mCopiers.copyDeep(*instance, *creationMap);
    }
    ZKURefCountedPtr<IZKPropertyMap> const description = mResources.getDescriptionFromCreationData(*instance);
    if (!description)
    {
        ZKString name;
        name.convert(mResources.getDescriptionName(*creationMap).getStr().c_str());
        ZKString text;
        text.printf("Entity factory: there is no description \"%s\"; the entity is not made.", name.c_str());
        mErrors.report(text.c_str());
        return nullptr;
    }
    // This writes defaults into the shared description, not into the instance, and it runs before
    // the description is used, so the map built below already finds a motion type, controller type
    // and model name through its archetype.
    mValidator.handlePropertyMap(*description);
    IZKPropertyMap::PropertyValueList moved;
    // The key can hold several values. Each is expected to be a property map, and a value of
    // another type or a null map is skipped.
    description->getProperties(kMoveToInstanceListToken, moved);
    for (ZKPropertyValue const* value : moved)
    {
        auto const* map = value != nullptr ? value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        if (map == nullptr || !*map)
        {
            continue;
        }
        // As nothing is overwritten, the instance's own values win over the maps, and an earlier
        // map wins over a later one. If the instance has A and two maps give A, B and B, C, the
        // instance keeps its A, takes B from the first and C from the second.
        IZKPropertyCopierVisitor* const copier = mCopiers.createPropertyCopierDeepNoOverwrite(*instance, false);
        if (copier != nullptr)
        {
            (*map)->acceptPropertyVisitor(*copier);
            mCopiers.destroyPropertyCopier(*copier);
        }
    }
    ZKURefCountedPtr<ZKArchetypePropertyMap> const entity(
        new (kAllocBucketQXEntityFactory) ZKArchetypePropertyMap(ZKUResourceName(u"Entity"), instance));
    // The description is attached by reference and not copied, so entities made from the same
    // description share it; what belongs to one entity must go into the instance.
    entity->addArchetype(description);
    return entity;
}

// Runs once for the requested entity and again, through build and createSubEntities, for each
// nested one. A null creation map gives null without a report.
IZKEntity* QXEntityFactory::createEntity(ZKURefCountedPtr<IZKPropertyMap> creationMap, ZKIdentifier const& groupId,
                                         IZKEntityGroup& group, unsigned int const& parentGUID,
                                         IZKEntityMgr& entityMgr)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = creationMap ? buildEntityDescription(creationMap) : nullptr;
    if (!map)
    {
        return nullptr;
    }
    // At this point the flag still comes from the enclosing creation, as the map's own preview
    // property is read further down. The test thus drops parts of a preview, together with their
    // sub-entities, and not an outermost entity that starts a preview itself. Such a null is
    // intended and is not reported.
    if (mCreatingPreview && !map->getBool(kCreateInPreviewToken, true))
    {
        return nullptr;
    }
    ZKUResourceName const& modelName = map->getPropertyConst<ZKUResourceName>(kModelNameToken);
    // The scene is loaded before anything is allocated for the entity, so a failure leaves nothing
    // to undo. A description without a model name carries the invalid name by now and ends here.
    ZKURefCountedPtr<ZKGScene> const scene = mScenes.loadScene(modelName, mResources);
    if (!scene)
    {
        ZKString name;
        name.convert(modelName.getStr().c_str());
        report("Entity factory: the scene \"%s\" of \"%s\" does not load; the entity is not made.", *map, name.c_str());
        return nullptr;
    }
    // The flag is widened for this entity and its sub-entities, then put back. A preview parent
    // turns it from false to true; its child finds true and restores true, and the parent finally
    // restores false. Without the restore, the next ordinary entity would be built as a preview.
    bool const previewBefore = mCreatingPreview;
    mCreatingPreview = mCreatingPreview || map->getBool(kPreviewBuildItemToken, false);
    IZKEntity* const entity = build(map, scene, groupId, group, parentGUID, entityMgr);
    mCreatingPreview = previewBefore;
    return entity;
}

IZKEntity* QXEntityFactory::build(ZKURefCountedPtr<IZKPropertyMap> const& map, ZKURefCountedPtr<ZKGScene> const& scene,
                                  ZKIdentifier const& groupId, IZKEntityGroup& group, unsigned int parentGUID,
                                  IZKEntityMgr& entityMgr)
{
    // Manipulators see the complete layered map, before the GUIDs are written and before the
    // entity exists, so their changes reach every later step.
    for (std::unique_ptr<IZKPropertyMapManipulator> const& manipulator : mManipulators)
    {
        manipulator->handlePropertyMap(*map);
    }
    // A GUID that the map already brings is kept, while the parent GUID below is overwritten with
    // the caller's value in each case.
    if (map->getPropertyPointerConst<unsigned int>(kGUIDToken) == nullptr)
    {
        map->setProperty(kGUIDToken, mGUIDs.generateID(), kAllocBucketQXEntityFactory);
    }
    map->setProperty(kParentGUIDToken, parentGUID, kAllocBucketQXEntityFactory);
    // Nothing counts references to an entity until the entity manager takes its own.
    ZKEntity* const entity = new (kAllocBucketQXEntityFactory) ZKEntity(map);
    ZKEntityHandle handle(entity, &entityMgr);
    addAttachmentComponent(*entity);
    // The animal steps come before the model and physics because the variable table can change the
    // entity's scale, and later steps should find the final one.
    if (entity->getBool(kAnimalFlagToken, false))
    {
        addAIFactoryData(*entity);
        addAIVariableTable(*entity, handle);
    }
    addModelComponent(*entity, scene);
    // This is the one step of build that can fail. It comes before the entity is in the navigation
    // data, the view or the group, so deleting the entity is all the undoing done here.
    if (!addPhysicsComponent(*entity, handle, scene, entityMgr))
    {
        delete entity;
        return nullptr;
    }
    addNavigationRep(*entity, handle, *scene, entityMgr);
    addEntityToView(*entity, groupId);
    attachControllerToEntity(*entity, handle);
    if (mServices.meshModifierHelpers != nullptr)
    {
        mServices.meshModifierHelpers->loadHelpersForEntity(*entity);
    }
    // The parent joins the group before its sub-entities are made, so the group receives a parent
    // ahead of its descendants. A sub-entity that comes back null does not undo the parent.
    group.addEntityToGroup(entity);
    createSubEntities(*entity, groupId, group, entityMgr);
    return entity;
}

void QXEntityFactory::addAttachmentComponent(ZKEntity& entity)
{
    if (mServices.attachments == nullptr)
    {
        return;
    }
    // The component is given the registry that the attachment manager owns, the same one the
    // manager updates each frame, so there is one list of live attachments for all entities.
    entity.setProperty(kAttachmentComponentToken,
                       ZKURefCountedPtr<IZKEntityAttachmentComponent>(new (kAllocBucketQXEntityFactory)
                                                                          QXEntityAttachmentComponent(
                                                                              &mServices.attachments->getRegistry())),
                       kAllocBucketQXEntityFactory);
}

void QXEntityFactory::addAIFactoryData(ZKEntity& entity)
{
    // The container is kept in a local because the record factory below needs the same object that
    // the entity stores.
    ZKURefCountedPtr<ZKPerceptionInfoContainer> const perception(ZKPerceptionInfoContainerFactory().create());
    entity.setProperty(kPerceptionInfoContainerToken, perception, kAllocBucketQXEntityFactory);
    entity.setProperty(kHeadlookInfoToken, ZKURefCountedPtr<IZKHeadlookInfo>(ZKHeadlookInfoFactory().create()),
                       kAllocBucketQXEntityFactory);
    if (mServices.animalRecords != nullptr)
    {
        mServices.animalRecords->addRecords(entity, perception);
    }
}

void QXEntityFactory::addAIVariableTable(ZKEntity& entity, ZKEntityHandle& handle)
{
    // Without a table the method stops here: the entity gets no size class, and its scale is left
    // alone even in the nursery.
    ZKURefCountedPtr<IZKPropertyMap> const table =
        mServices.variableTables != nullptr ? mServices.variableTables->create(handle) : nullptr;
    if (!table)
    {
        return;
    }
    // The nursery factor must be multiplied in before the size is worked out. An entity scale of
    // 1.0 with a factor of 0.5 becomes 0.5; in a full-grown range of 0.8 to 1.2 that lies below
    // the first cut at about 0.93, so the size is 0.
    if (mCreatingInNursery)
    {
        float const nurseryScale = table->getFloat(nurseryAnimalScaleKey(), 1.0f);
        entity.setProperty(kEntityScaleToken, entity.getFloat(kEntityScaleToken, 1.0f) * nurseryScale,
                           kAllocBucketQXEntityFactory);
    }
    float minScale = 1.0f;
    float maxScale = 1.0f;
    ZKEntityScaleFetcher::getEntityFullMinMaxScale(entity, minScale, maxScale);
    table->setProperty(kAnimalSizeToken, findAnimalSize(entity.getFloat(kEntityScaleToken, 1.0f), minScale, maxScale),
                       kAllocBucketQXEntityFactory);
    entity.setProperty(kVariableTableToken, table, kAllocBucketQXEntityFactory);
}

void QXEntityFactory::addModelComponent(ZKEntity& entity, ZKURefCountedPtr<ZKGScene> const& scene)
{
    entity.setProperty(kModelComponentToken,
                       ZKURefCountedConstPtr<IZKModelComponent>(new (kAllocBucketQXEntityFactory) QXModelComponent(scene, mHandler)),
                       kAllocBucketQXEntityFactory);
}

bool QXEntityFactory::addPhysicsComponent(ZKEntity& entity, ZKEntityHandle& handle,
                                          ZKURefCountedPtr<ZKGScene> const& scene, IZKEntityMgr& entityMgr)
{
    // A map without a controller type counts as having no controller, the same default that the
    // validator writes.
    eControllerType controllerType = entity.getPropertyConst<eControllerType>(kControllerTypeToken, kControllerNoController);
    ZKURefCountedPtr<IZKPhysicsComponent> const physics =
        mServices.physics != nullptr ? mServices.physics->createPhysicsComponent(controllerType, scene, entityMgr)
                                     : nullptr;
    auto* const animation = new (kAllocBucketQXEntityFactory) QXAnimationComponent();
    if (physics)
    {
        physics->createAnimationControllersFromScene(animation->getAnimationControllers());
    }
    else
    {
        // Without physics the scene itself gives the controllers, so the entity still animates.
        scene->createAnimationControllers(animation->getAnimationControllers());
    }
    // The entity takes the animation component over here, after its controllers have been filled
    // in. Until this line it is held by a plain pointer.
    entity.setProperty(kAnimationComponentToken, ZKURefCountedPtr<IZKAnimationComponent>(animation),
                       kAllocBucketQXEntityFactory);
    // The property is set even when there is no physics component, and then holds a null pointer,
    // so readers must test the pointer as well as the property.
    entity.setProperty(kPhysicsComponentToken, physics, kAllocBucketQXEntityFactory);
    // The starting position is settled after the components are stored and before the physics is
    // initialised.
    entity.initializeStartingPosition();
    // Missing physics is not a failure: the entity is completed without bodies and without a
    // behaviour component.
    if (!physics)
    {
        return true;
    }
    // These three controller types get a behaviour component. It has to be stored before
    // initializePhysics runs, so that the physics set-up can find it on the entity.
    bool const behaviourDriven = controllerType == kControllerRagdoll || controllerType == kControllerBehavior ||
                                 controllerType == kControllerLightWeight;
    if (behaviourDriven && mServices.havok != nullptr)
    {
        ZKURefCountedPtr<IZKBehaviorComponent> const behaviour(
            mServices.havok->createBehaviorComponent(mHandler, mMaps, handle, controllerType));
        entity.setProperty(kBehaviorComponentToken, behaviour, kAllocBucketQXEntityFactory);
    }
    physics->initializePhysics(mHandler, entityMgr, handle, controllerType, mServices.shapePool, mServices.water,
                               mServices.physicsWorld);
    // The short circuit limits rigid-body properties to these two controller types, so a preview
    // with another type is never refused for lacking them.
    if ((controllerType == kControllerNoController || controllerType == kControllerFixedPhysicsConstraint) &&
        !applyRigidBodyProperties(entity))
    {
        return false;
    }
    // Bodies are removed after the set-up, as they have to exist first; the physics component
    // itself stays on the entity.
    if (entity.getBool(kPhysicsDisabledToken, false))
    {
        physics->removeAllPhysicsBodies();
    }
    // The vector is passed on as the impulse unscaled, after the rigid-body properties have been
    // applied.
    if (ZKUVector3 const* offset = entity.getPropertyPointerConst<ZKUVector3>(kOffsetDirectionToken))
    {
        physics->applyImpulse(*offset);
    }
    return true;
}

// The entity's own list comes first. Without one, an ordinary entity goes on with the bodies as
// they are, whereas a preview must get a list from the default map or is refused.
bool QXEntityFactory::applyRigidBodyProperties(ZKEntity& entity)
{
    if (ZKURefCountedPtr<IZKPropertyVector> const bodies = entity.getPropertyVector(kRigidBodyPropertiesListToken, nullptr))
    {
        entity.updatePhysicsProperties(bodies);
        return true;
    }
    if (!mCreatingPreview)
    {
        return true;
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const defaults = mResources.loadTypedConst<IZKPropertyMap>(
        ZKUResourceName(kDefaultPreviewName), true, kResourceTypePMap);
    ZKURefCountedPtr<IZKPropertyVector> const bodies =
        defaults ? defaults->getPropertyVector(kRigidBodyPropertiesListToken, nullptr) : nullptr;
    if (!bodies)
    {
        // The placeholder after the list's name takes report's empty default detail. It has to
        // stay, because report passes the detail first and the name second; without it the name
        // would go missing from the message.
        report("Entity factory: \"Scripts/InExhibitBuildDefaultPreview.dsc\" gives no \"RigidBodyPropertiesList\"%s; "
               "the preview \"%s\" is not made.",
               entity);
        return false;
    }
    entity.updatePhysicsProperties(bodies);
    return true;
}

void QXEntityFactory::addNavigationRep(ZKEntity& entity, ZKEntityHandle& handle, ZKGScene const& scene,
                                       IZKEntityMgr& entityMgr)
{
    // Previews stay out of the navigation data altogether, including the tree information further
    // down.
    if (mCreatingPreview || mServices.navigation == nullptr)
    {
        return;
    }
    // The world transform is handed over in either case; this flag tells the loader whether the
    // map gave a transform explicitly.
    bool const hasTransform = entity.getPropertyPointerConst<ZKUTransform>(kTransformToken) != nullptr;
    unsigned int const parentGUID = entity.getUnsignedInt(kParentGUIDToken, 0u);
    // Stays null when the scene has no topology data, and the loader is called all the same.
    ZKURefCountedConstPtr<IZKTopologyComponent> topology;
    if (QXTopologyComponent::hasTopologyData(&scene))
    {
        topology = new (kAllocBucketQXEntityFactory) QXTopologyComponent(scene);
    }
    QXNavRepLoader(mErrors).loadNavRepLoaderFromPropertyMap(*mServices.navigation, handle, entity.getWorldTransform(),
                                                            hasTransform, topology, parentGUID, entityMgr);
    if (entity.getBool(kTreeToken, false))
    {
        mServices.navigation->addTreeInfo(handle);
    }
}

void QXEntityFactory::addEntityToView(ZKEntity& entity, ZKIdentifier const& groupId)
{
    if (!entity.getBool(kNoDrawToken, false))
    {
        // The message carries the plain entity pointer and goes out once the model, animation and
        // physics steps are done, so receivers can read those components.
        mHandler.dispatchMessage(ZKAddEntityToViewMsg(&entity, groupId));
    }
}

void QXEntityFactory::attachControllerToEntity(ZKEntity& entity, ZKEntityHandle& handle)
{
    // The optional controllers are added first, ahead of those the map describes.
    mOptionalControllers.addController(handle);
    IZKPropertyMap::PropertyValueList descriptions;
    entity.getProperties(kControllerDescriptionToken, descriptions);
    // Descriptions are nested two deep: the key can have several values, each a vector whose
    // entries are maps. Anything of another type or null is skipped at either level, so one bad
    // entry does not stop the rest.
    for (ZKPropertyValue const* value : descriptions)
    {
        auto const* list = value != nullptr ? value->tryGet<ZKURefCountedPtr<IZKPropertyVector>>() : nullptr;
        if (list == nullptr || !*list)
        {
            continue;
        }
        for (PropertyTypeValuePair const& entry : **list)
        {
            auto const* map = entry.value != nullptr ? entry.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
            if (map != nullptr && *map)
            {
                mControllers.attachControllerToEntity(handle, *map);
            }
        }
    }
}

void QXEntityFactory::createSubEntities(ZKEntity& entity, ZKIdentifier const& groupId, IZKEntityGroup& group,
                                        IZKEntityMgr& entityMgr)
{
    ZKURefCountedPtr<IZKPropertyVector> const children = entity.getPropertyVector(kEntitiesToken, nullptr);
    if (!children)
    {
        return;
    }
    // build has already made sure of a GUID, so no default is needed. Each child stores it as its
    // parent GUID: under a parent with GUID 7, every direct child gets 7, and a grandchild gets
    // its own parent's GUID instead.
    unsigned int const guid = entity.getUnsignedInt(kGUIDToken);
    for (PropertyTypeValuePair const& entry : *children)
    {
        auto const* map = entry.value != nullptr ? entry.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        if (map != nullptr && *map)
        {
            // The result is dropped because a finished child has already joined the group inside
            // build, and a child that could not be made is left out without affecting its
            // siblings.
            createEntity(*map, groupId, group, guid, entityMgr);
        }
    }
}

ZKPropertyKey const& QXEntityFactory::nurseryAnimalScaleKey()
{
    // The key is built on the first call and then reused, which avoids depending on the order in
    // which global objects are initialised.
    static ZKPropertyKey const sKey{ZKStringToken("NurseryAnimalScale")};
    return sKey;
}

void QXEntityFactory::report(char const* format, IZKPropertyMap const& map, char const* detail) const
{
    // The name is optional, so a missing or empty one is replaced by a fixed text and the message
    // stays readable.
    ZKStringToken const* name = map.getPropertyPointerConst<ZKStringToken>(kNameToken);
    ZKString text;
    text.printf(format, detail, name != nullptr && !name->empty() ? name->getStr().c_str() : "(unnamed)");
    mErrors.report(text.c_str());
}
