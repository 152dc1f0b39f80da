/*
 * Turns attachment descriptions into live attachments in two steps. addEntityAttachments gathers
 * an entity's descriptions into a list, each paired with its parent; applyAttachments then walks
 * that list, finds the group member each one names and hands both to parentAttachment. From there
 * an entity attachment goes to its registered factory or to finalizeAttachment, and other types go
 * to their factory alone. Whatever was made is finally registered with the shared attachment
 * manager. The list holds plain parent pointers, so the entities must live until it has been
 * applied.
 */
#include "game/animal/QXAttachmentSetManager.h"

#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityGroup.h"
#include "render/IZKModelComponent.h"
#include "entity/attachment/IZKAttachmentFactory.h"
#include "entity/attachment/ZKEntityAttachment.h"
#include "entity/render/ZKBoneTransformAnimated.h"
#include "entity/render/ZKBoneTransformOrigPose.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/IZKEntityAttachmentMgr.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "resource/eMotionType.h"

#include <algorithm>

namespace
{
AttachmentType typeOf(IZKPropertyMap const& description)
{
    AttachmentType const none = kAttachmentTypeNone;
    return description.getPropertyConst<AttachmentType>(kAttachmentTypeToken, none);
}

// Returns a copy, so the result does not depend on the local default, which ends with the call.
ZKStringToken tokenOf(IZKPropertyMap const& description, ZKPropertyKey const& key)
{
    ZKStringToken const empty;
    return description.getPropertyConst<ZKStringToken>(key, empty);
}
} // namespace

QXAttachmentSetManager::~QXAttachmentSetManager()
{
    for (auto& [type, factory] : mFactories)
    {
        delete factory;
    }
    mAttachments.reset();
}

void QXAttachmentSetManager::addAttachmentFactory(AttachmentType type, IZKAttachmentFactory* factory)
{
    // A registered type is replaced or erased in place, so a type has at most one entry and its
    // old factory is deleted exactly once.
    auto const found = findFactory(type);
    if (found != mFactories.end())
    {
        delete found->second;
        if (factory == nullptr)
        {
            mFactories.erase(found);
            return;
        }
        found->second = factory;
        return;
    }
    if (factory == nullptr)
    {
        return;
    }
    // Inserting before the first greater type keeps the vector sorted, which the binary search in
    // findFactory relies on: type 3 added to 1, 2, 5 lands before 5.
    mFactories.insert(std::upper_bound(mFactories.begin(), mFactories.end(), type,
                                       [](AttachmentType t, auto const& entry) { return t < entry.first; }),
                      {type, factory});
}

QXAttachmentSetManager::Factories::iterator QXAttachmentSetManager::findFactory(AttachmentType type)
{
    auto const found = std::lower_bound(mFactories.begin(), mFactories.end(), type,
                                        [](auto const& entry, AttachmentType t) { return entry.first < t; });
    // lower_bound stops at the first entry not below the type, which may be a greater one: looking
    // for 3 among 1 and 5 stops at 5, and the equality test turns that into not found.
    return found != mFactories.end() && found->first == type ? found : mFactories.end();
}

IZKAttachmentFactory* QXAttachmentSetManager::getFactory(AttachmentType type)
{
    auto const found = findFactory(type);
    return found != mFactories.end() ? found->second : nullptr;
}

void QXAttachmentSetManager::addEntityAttachments(IZKEntity& entity, AttachmentList& out)
{
    IZKPropertyMap::PropertyValueList lists;
    entity.getProperties(kAttachmentDescriptionListToken, lists);
    // Declared outside both loops, so the limit of one sound emitter spans all the entity's lists,
    // not each list separately; the first emitter met wins.
    bool soundEmitterTaken = false;
    for (ZKPropertyValue const* value : lists)
    {
        auto const* const list = value != nullptr ? value->tryGet<ZKURefCountedPtr<IZKPropertyVector>>() : nullptr;
        for (unsigned long i = 0; list != nullptr && *list && i < (*list)->size(); ++i)
        {
            ZKPropertyValue const* const element = (**list)[i];
            auto const* const description =
                element != nullptr ? element->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
            // Null elements, values of another type and null maps are skipped, which also makes
            // the dereferences below valid.
            if (description == nullptr || !*description)
            {
                continue;
            }
            if (typeOf(**description) == kAttachmentTypeSoundEmitter)
            {
                if (soundEmitterTaken)
                {
                    continue;
                }
                soundEmitterTaken = true;
            }
            addAttachment(entity, *description, out);
        }
    }
}

bool QXAttachmentSetManager::addAttachment(IZKEntity& entity, ZKURefCountedPtr<IZKPropertyMap> description,
                                           AttachmentList& out)
{
    if (!description)
    {
        return false;
    }
    out.push_back(AttachmentData{std::move(description), &entity});
    return true;
}

void QXAttachmentSetManager::applyAttachments(IZKEntityGroup& group, AttachmentList const& list)
{
    for (AttachmentData const& attachment : list)
    {
        ZKStringToken const name = tokenOf(*attachment.description, kAttachmentNameToken);
        IZKEntity* child = nullptr;
        // The group keeps the iteration position itself, so the search restarts with
        // getFirstEntity for each attachment. An empty name ends the loop at once and leaves child
        // null, so an unnamed description never picks up an unnamed entity.
        for (IZKEntity* entity = group.getFirstEntity(); entity != nullptr && !name.empty();
             entity = group.getNextEntity())
        {
            bool const no = false;
            // Members already flagged as attached are passed over, so the first free entity of
            // that name is taken.
            if (entity->getName() == name && !entity->getPropertyConst<bool>(kAttachedToken, no))
            {
                child = entity;
                break;
            }
        }
        // Called even when no child was found: types other than entity do not use one, and
        // parentAttachment drops an entity attachment without it.
        parentAttachment(attachment.parent, attachment, child);
    }
}

void QXAttachmentSetManager::parentAttachment(IZKEntity* parent, AttachmentData const& attachment,
                                              IZKEntity* child)
{
    IZKPropertyMap& description = *attachment.description;
    IZKAttachment* made = nullptr;
    if (typeOf(description) == kAttachmentTypeEntity)
    {
        if (child == nullptr)
        {
            return;
        }
        ZKStringToken const bone = tokenOf(description, kBoneNameToken);
        ZKUTransform transform;
        // Without a bone name in the description the child's current world transform is passed on;
        // with one, the default-constructed transform is.
        if (description.getPropertyPointerConst<ZKStringToken>(kBoneNameToken) == nullptr)
        {
            transform = child->getWorldTransform();
        }
        // A factory registered for the entity type gets the first try; when there is none, or it
        // returns null, the child is bound by finalizeAttachment instead.
        if (IZKAttachmentFactory* const factory = getFactory(kAttachmentTypeEntity))
        {
            made = factory->create(tokenOf(description, kAttachmentNameToken), bone, attachment.description, parent);
        }
        if (made == nullptr)
        {
            bool const no = false;
            made = finalizeAttachment(child, parent, bone, transform,
                                      description.getPropertyConst<bool>(kRemoveFromPhysicsToken, no));
        }
    }
    else
    {
        made = createNonEntityAttachment(description, parent);
    }
    if (made != nullptr)
    {
        mAttachments.parentAttachment(made, parent);
    }
}

ZKEntityAttachment* QXAttachmentSetManager::finalizeAttachment(IZKEntity* child, IZKEntity* parent,
                                                               ZKStringToken const& bone,
                                                               ZKUTransform const& transform,
                                                               bool removeFromPhysics)
{
    // The physics component is looked up only when removal was asked for, and a child without one
    // is simply left as it is.
    if (IZKPhysicsComponent* const physics = removeFromPhysics ? IZKPhysicsComponent::of(*child) : nullptr)
    {
        physics->removeAllObjectsFromWorld();
    }
    child->setProperty(kPhysicsDisabledToken, true, kAllocBucketGeneral);
    eMotionType const none = kMotionNone;
    eMotionType const motion = child->getPropertyConst<eMotionType>(kMotionTypeToken, none);
    // The child's motion type picks how the parent's bone is read: fixed takes the original pose,
    // dynamic the animated one, and for other values, including a missing property, the pointer
    // stays null.
    IZKBoneTransform const* boneTransform = nullptr;
    if (motion == kMotionFixed)
    {
        boneTransform = new (kAllocBucketGeneral) ZKBoneTransformOrigPose(*parent);
    }
    else if (motion == kMotionDynamic)
    {
        boneTransform = new (kAllocBucketGeneral) ZKBoneTransformAnimated(*parent);
    }
    // A parent without a model component is allowed here; the manager then receives a null model.
    auto const* const model =
        parent->getCheckedPointer<ZKURefCountedConstPtr<IZKModelComponent>>(kModelComponentToken);
    ZKEntityAttachment* const attachment = mAttachments.createEntityAttachment(
        boneTransform, parent, model != nullptr ? model->get() : nullptr, child, bone, transform);
    // An attachment that fails its setup is deleted here and reported as null, so parentAttachment
    // never registers it with the manager.
    if (attachment != nullptr && !attachment->setupAttachment())
    {
        delete attachment;
        return nullptr;
    }
    return attachment;
}

IZKAttachment* QXAttachmentSetManager::createNonEntityAttachment(IZKPropertyMap& description, IZKEntity* parent)
{
    IZKAttachmentFactory* const factory = getFactory(typeOf(description));
    if (factory == nullptr)
    {
        return nullptr;
    }
    // The factory takes a counted pointer, so the plain reference is wrapped again. The caller
    // must already hold a reference of its own, as parentAttachment does through the attachment
    // data; otherwise releasing this one could free the map.
    ZKURefCountedPtr<IZKPropertyMap> const held(&description);
    return factory->create(tokenOf(description, kAttachmentNameToken), tokenOf(description, kBoneNameToken), held,
                           parent);
}
