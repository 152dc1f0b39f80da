/*
 * Makes behaviour components for entities and keeps two tables, graphs by name and components by
 * entity GUID. createBehaviorComponent gets its graph from behaviorFor, which clones a cached one
 * or loads one through createBehaviorResource, and hands it to the kit together with the entity's
 * physics component. The factory listens for deleted entities from construction to destruction and
 * drops their table entries. The entity manager given to the kit is the one init last set, and
 * null before that.
 */
#include "game/entity/QXHavokFactory.h"

#include "animation/IZKBehaviorComponent.h"
#include "animation/IZKBehaviorKit.h"
#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"

QXHavokFactory::QXHavokFactory(IZKUMessageHandler& handler, IZKUResourceManager const& resources,
                               IZKHavokPhysicsWorld& world, IZKBehavioralAttachmentManager* attachments,
                               IZKBehaviorKit* kit, IZKErrorHandler& errors)
    : ZKUListener(handler), mResources(resources), mWorld(world), mpAttachments(attachments), mpKit(kit),
      mErrors(errors)
{
    handler.subscribeToMessage(ZKAMsg::EntityDeleting, this);
}

QXHavokFactory::~QXHavokFactory()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::EntityDeleting, this);
}

IZKBehaviorComponent* QXHavokFactory::createBehaviorComponent(IZKUMessageHandler& handler,
                                                              ZKPropertyMapFactory& propertyMapFactory,
                                                              ZKEntityHandle& entity, eControllerType& controllerType)
{
    IZKEntity* const target = entity.operator->();
    if (mpKit == nullptr || target == nullptr)
    {
        return nullptr;
    }
    ZKStringToken const& graphName = target->getStringToken(kPrimaryBehaviorGraphToken, ZKStringToken::sEmptyString);
    bool usesClone = false;
    ZKURefCountedPtr<IZKBehavior> behavior = behaviorFor(graphName, entity, usesClone);
    if (!behavior)
    {
        return nullptr;
    }
    // Checked after the graph is fetched, so a graph loaded for this entity stays cached even when
    // the entity gets no component; the next entity naming it then receives a clone.
    IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(*target);
    if (physics == nullptr)
    {
        reportNoComponent(*target, "it has no physics component");
        return nullptr;
    }
    IZKBehaviorComponent* const component = mpKit->createBehaviorComponent(
        {handler, propertyMapFactory, behavior, *physics, mWorld, mpAttachments, controllerType, entity, usesClone,
         mpEntities});
    if (component == nullptr)
    {
        reportNoComponent(*target, "the animation kit could not make it");
        return nullptr;
    }
    // The key has to be the same number that processMessage reads from the deleted entity's
    // handle, or the entry would outlast its entity.
    mComponents.insert(target->getId(), component, true);
    float const scaleByDefault = 1.0f;
    // Set once, at creation: this class does not pass later changes of the entity's scale on to
    // the graph.
    component->setVariableValue(ZKStringToken("AnimalScale"), target->getFloat(kEntityScaleToken, scaleByDefault));
    return component;
}

ZKURefCountedPtr<IZKBehavior> QXHavokFactory::behaviorFor(ZKStringToken const& graphName,
                                                          ZKEntityHandle const& entity, bool& usesClone)
{
    // A null result counts as not cached and leads to a load. With three entities naming one
    // graph, the first gets the loaded object and usesClone false, the second and third get clones
    // and usesClone true.
    if (ZKURefCountedPtr<IZKBehavior> const cached = mBehaviors.getValue(graphName))
    {
        usesClone = true;
        return cached->clone(mResources, entity, false);
    }
    usesClone = false;
    ZKURefCountedPtr<IZKBehavior> loaded = createBehaviorResource(graphName, entity);
    if (!loaded)
    {
        // Without an entity there is no file name to report, and createBehaviorResource returns
        // null for that case too, so the failure stays silent and the graph is not marked as
        // reported.
        if (IZKEntity const* const target = entity.getConst())
        {
            reportLoadFailure(graphName, *target);
        }
        return nullptr;
    }
    mBehaviors.registerMapping(graphName, loaded);
    return loaded;
}

// Loads in two stages: the kit opens the behaviour file, then the behaviour loads its own
// resources using the asset folder, animation prefix and graph name. If either stage fails the
// result is null, and the reference held here is released on return.
ZKURefCountedPtr<IZKBehavior> QXHavokFactory::createBehaviorResource(ZKStringToken const& graphName,
                                                                     ZKEntityHandle const& entity)
{
    IZKEntity const* const target = entity.getConst();
    if (mpKit == nullptr || target == nullptr)
    {
        return nullptr;
    }
    ZKUnicodeString const none;
    ZKUResourceName const file(target->getUnicodeString(kBehavioralFileNameToken, none));
    ZKURefCountedPtr<IZKBehavior> behavior = mpKit->loadBehavior(mResources, file);
    if (!behavior || !behavior->createAndLoadBehaviorResources(
                         mResources, target->getUnicodeString(kAssetFolderToken, none),
                         target->getUnicodeString(kAnimationPrefixToken, none), graphName, entity))
    {
        return nullptr;
    }
    return behavior;
}

void QXHavokFactory::reportLoadFailure(ZKStringToken const& graphName, IZKPropertyMap const& entity)
{
    // The insert reports false in second when the name is already in the set. A second entity with
    // the same broken graph therefore tries the load again but adds no report.
    if (!mReportedFailures.insert(graphName).second)
    {
        return;
    }
    ZKUnicodeString const none;
    ZKString file;
    // The property is wide text while the message is formatted from narrow strings, so the name is
    // converted first.
    file.convert(entity.getUnicodeString(kBehavioralFileNameToken, none).c_str());
    ZKString text;
    text.printf("Behaviour graph \"%s\": its file \"%s\" does not load; the entities naming it get no behaviour.",
                graphName.getStr().c_str(), file.c_str());
    mErrors.report(text.c_str());
}

// Not limited like the load failures: each refused entity gives its own report, since the cause
// lies with the entity and not with the graph.
void QXHavokFactory::reportNoComponent(IZKEntity const& entity, char const* reason)
{
    ZKString text;
    text.printf("Entity \"%s\" gets no behaviour component: %s.", entity.getName().getStr().c_str(), reason);
    mErrors.report(text.c_str());
}

IZKBehaviorComponent* QXHavokFactory::getBehaviorComponent(unsigned int const& guid) const
{
    // A GUID that has no entry, because no component was made or its entity was deleted, gives
    // null.
    auto const found = mComponents.find(guid);
    return found != mComponents.end() ? found->value : nullptr;
}

void QXHavokFactory::processMessage(ZKUMessage const& message)
{
    // The constructor subscribes to one message type, so the cast is the only filter needed and
    // the type id is not compared.
    auto const* const deleting = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
    if (deleting == nullptr)
    {
        return;
    }
    auto const found = mComponents.find(deleting->getEntity().getGUID());
    // An entity that never got a component has no entry, and its deletion changes nothing here.
    if (found != mComponents.end())
    {
        mComponents.erase(found);
    }
}
