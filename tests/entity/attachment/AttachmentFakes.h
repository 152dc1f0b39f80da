/*
 * Runs the attachment system without the game. Registrations and unregistrations queue up in the
 * registry and are applied in the order they came, at the start of the manager's update, which
 * then updates the listed attachments. Attachments belong to the component of the entity they hang
 * on; the manager keeps a counted reference to the components it gave out so that it can empty
 * them before the registry goes.
 */
#pragma once
// Stand-ins for the game's attachment registry and manager, doing what the attachments rely on:
// the registry applies registrations in its update and ignores a second unregistration; the
// manager hands entities attachment components and updates every registered attachment.
#include "entity/IZKEntity.h"
#include "entity/attachment/ZKEntityAttachment.h"
#include "entity/attachment/ZKEntityAttachmentComponent.h"
#include "entity/render/ZKBoneTransformAnimated.h"
#include "game/entity/IZKEntityAttachmentMgr.h"
#include "game/entity/IZKEntityAttachmentRegistry.h"
#include "property/keys/ZKPropKeys.h"
#include "render/IZKModelComponent.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

class FakeAttachmentRegistry : public IZKEntityAttachmentRegistry
{
public:
    void update() override
    {
        // Applied in call order, so an attachment registered and then unregistered before the same
        // update ends up off the list. A second registration adds no duplicate, and removing one
        // that is not listed does nothing.
        for (auto const& [registering, attachment] : mPending)
        {
            auto const found = std::ranges::find(mList, attachment);
            if (registering && found == mList.end())
            {
                mList.push_back(attachment);
            }
            else if (!registering && found != mList.end())
            {
                mList.erase(found);
            }
        }
        mPending.clear();
    }
    void registerAttachment(IZKAttachment* attachment) override { mPending.emplace_back(true, attachment); }
    void unregisterAttachment(IZKAttachment* attachment) override
    {
        // Counts the calls, not the removals, so tests can see an unregistration that later has no
        // effect.
        ++unregistrations[attachment];
        mPending.emplace_back(false, attachment);
    }
    // Searches the applied list, so an attachment still waiting for the next update is not found.
    // The cast skips attachments of other kinds.
    ZKEntityAttachment const* getEntityAttachment(IZKEntity const* child) const override
    {
        for (IZKAttachment* const attachment : mList)
        {
            auto const* const entityAttachment = dynamic_cast<ZKEntityAttachment const*>(attachment);
            if (entityAttachment != nullptr && entityAttachment->getAttachedEntity() == child)
            {
                return entityAttachment;
            }
        }
        return nullptr;
    }
    ZKEntityAttachment* getEntityAttachment(IZKEntity const* child) override
    {
        // Without as_const this would pick the non-const overload, which is this very method, and
        // recurse without end.
        return const_cast<ZKEntityAttachment*>(std::as_const(*this).getEntityAttachment(child));
    }
    AttachmentList const& getAttachmentList() override { return mList; }

    std::map<IZKAttachment const*, int> unregistrations;

private:
    AttachmentList mList;
    std::vector<std::pair<bool, IZKAttachment*>> mPending;
};

class FakeAttachmentMgr : public IZKEntityAttachmentMgr
{
public:
    // Attachments die while the registry and whatever they refer to still live.
    ~FakeAttachmentMgr() override
    {
        // Attachments call back into the registry as they die, so the components are emptied here,
        // before the members are destroyed.
        for (auto const& component : mComponents)
        {
            component->destroyAllAttachments();
        }
    }

    // The component the game's entity factory would add.
    ZKEntityAttachmentComponent& giveComponent(IZKEntity& entity)
    {
        // Held both by the entity's property and by the manager's list, so it outlives the entity
        // if that goes first.
        ZKURefCountedPtr<IZKEntityAttachmentComponent> component(new ZKEntityAttachmentComponent(&registry));
        entity.setProperty(kAttachmentComponentToken, component, kAllocBucketGeneral);
        mComponents.push_back(component);
        return static_cast<ZKEntityAttachmentComponent&>(*component);
    }
    // Returns null for an entity without the property. The methods below dereference the result
    // unchecked, so their entity must have been through giveComponent.
    static IZKEntityAttachmentComponent* componentOf(IZKEntity const& entity)
    {
        auto const* const held = entity.getCheckedPointer<ZKURefCountedPtr<IZKEntityAttachmentComponent>>(
            kAttachmentComponentToken);
        return held != nullptr ? held->get() : nullptr;
    }

    void update() override
    {
        registry.update();
        IZKEntityAttachmentRegistry::AttachmentList const& list = registry.getAttachmentList();
        // Registrations made while an attachment updates wait in the registry's queue, so the list
        // does not change under this loop.
        for (unsigned long index = 0; index < list.size(); ++index)
        {
            list[index]->update();
        }
    }
    void parentAttachment(IZKAttachment* attachment, IZKEntity* entity) override
    {
        componentOf(*entity)->addAttachment(attachment);
    }
    IZKEntityAttachmentRegistry& getRegistry() override { return registry; }
    void parentAttachment(IZKEntity* child, IZKEntity* parent, ZKStringToken const& bone,
                          ZKUTransform const& offset) override
    {
        // The parent needs both a model component and an attachment component before this call.
        auto const& model =
            parent->getPropertyConst<ZKURefCountedConstPtr<IZKModelComponent>>(kModelComponentToken);
        ZKEntityAttachment* const attachment = createEntityAttachment(
            new ZKBoneTransformAnimated(*parent), parent, model.get(), child, bone, offset);
        // A failed setup, such as a bone the model lacks, ends here: the attachment is deleted and
        // never reaches the parent's component.
        if (!attachment->setupAttachment())
        {
            delete attachment;
            return;
        }
        parentAttachment(attachment, parent);
    }
    ZKEntityAttachment* createEntityAttachment(IZKBoneTransform const* boneTransform, IZKEntity const* parent,
                                               IZKModelComponent const* model, IZKEntity* child,
                                               ZKStringToken const& bone, ZKUTransform const& offset) override
    {
        return new ZKEntityAttachment(registry, boneTransform, parent, model, child, bone, offset);
    }
    void orphanAttachment(IZKEntity* entity, ZKStringToken const& name) override
    {
        IZKEntityAttachmentComponent* const component = componentOf(*entity);
        // Looks the attachment up by name and destroys the first match, leaving later ones of the
        // same name in place.
        component->dropAttachment(component->getFirstAttachment(name), true);
    }
    void orphanAttachment(IZKEntity const* entity, IZKAttachment* attachment, bool destroy) override
    {
        componentOf(*entity)->dropAttachment(attachment, destroy);
    }
    void orphanAllAttachments(IZKEntity* entity) override { componentOf(*entity)->destroyAllAttachments(); }
    ZKEntityAttachment* findEntityAttachmentForChild(IZKEntity const& child) const override
    {
        return registry.getEntityAttachment(&child);
    }
    IZKAttachment* findSoundAttachmentForChild(IZKEntity const&) const override { return nullptr; }
    void reset() override {}

    // Mutable because the const findEntityAttachmentForChild returns a non-const attachment: a
    // const registry would select the overload that returns a pointer to const.
    mutable FakeAttachmentRegistry registry;

private:
    std::vector<ZKURefCountedPtr<IZKEntityAttachmentComponent>> mComponents;
};
