/*
 * Joins child entities and other attachments to a parent's attachment component, and takes them
 * off again. To attach an entity, the parent's component is checked, finalizeAttachment builds and
 * sets up the attachment, and the other parentAttachment hands it to the component. The registry
 * serves the update and the lookups by child. When an attached child leaves the world,
 * processMessage drops its attachment through the parent.
 */
#include "game/entity/QXEntityAttachmentMgr.h"

#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/attachment/IZKEntityAttachmentComponent.h"
#include "entity/attachment/ZKEntityAttachment.h"
#include "entity/render/ZKBoneTransformAnimated.h"
#include "entity/render/ZKBoneTransformOrigPose.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "render/IZKModelComponent.h"
#include "resource/eMotionType.h"
#include "sound/IZKSoundEmitterEntityAttachment.h"

QXEntityAttachmentMgr::QXEntityAttachmentMgr(IZKUMessageHandler& handler, IZKErrorHandler& errors)
    : ZKUListener(handler), mErrors(errors)
{
    handler.subscribeToMessage(ZKAMsg::EntityRemovedFromWorld, this);
}

QXEntityAttachmentMgr::~QXEntityAttachmentMgr()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::EntityRemovedFromWorld, this);
}

void QXEntityAttachmentMgr::update()
{
    mRegistry.update();
    // By index, and only those not waiting for removal: an update may delete other attachments.
    IZKEntityAttachmentRegistry::AttachmentList const& live = mRegistry.getAttachmentList();
    // live refers to the registry's own list and its size is read again on each pass, so the index
    // stays in range if the list grows or shrinks during an update.
    for (unsigned long i = 0; i < live.size(); ++i)
    {
        if (!mRegistry.isUnregistering(live[i]))
        {
            live[i]->update();
        }
    }
    mRegistry.update();
}

// Null for a null entity, a missing property and an empty pointer alike, so callers need one test.
// The result is borrowed from the entity's reference-counted property.
IZKEntityAttachmentComponent* QXEntityAttachmentMgr::componentOf(IZKEntity const* entity)
{
    auto const* const held =
        entity != nullptr
            ? entity->getCheckedPointer<ZKURefCountedPtr<IZKEntityAttachmentComponent>>(kAttachmentComponentToken)
            : nullptr;
    return held != nullptr ? held->get() : nullptr;
}

// Takes over the attachment: it goes to the entity's component or, when there is none, is reported
// and deleted. The caller must not delete it, and after the second case the pointer is dead.
void QXEntityAttachmentMgr::parentAttachment(IZKAttachment* attachment, IZKEntity* entity)
{
    if (attachment == nullptr)
    {
        return;
    }
    if (IZKEntityAttachmentComponent* const component = componentOf(entity))
    {
        component->addAttachment(attachment);
        return;
    }
    ZKString text;
    text.printf("Attachment \"%s\" dropped: its entity has no attachment component.",
                attachment->getAttachmentName().getStr().c_str());
    mErrors.report(text.c_str());
    delete attachment;
}

void QXEntityAttachmentMgr::parentAttachment(IZKEntity* child, IZKEntity* parent, ZKStringToken const& bone,
                                             ZKUTransform const& offset)
{
    if (child == nullptr || parent == nullptr)
    {
        return;
    }
    // Tested before anything is built: the other parentAttachment would also refuse, but only
    // after the whole attachment had been made, and its report names just the attachment.
    if (componentOf(parent) == nullptr)
    {
        reportNotAttached(*child, *parent, "the parent has no attachment component");
        return;
    }
    if (ZKEntityAttachment* const attachment = finalizeAttachment(child, parent, bone, offset))
    {
        parentAttachment(attachment, parent);
    }
}

ZKEntityAttachment* QXEntityAttachmentMgr::finalizeAttachment(IZKEntity* child, IZKEntity* parent,
                                                              ZKStringToken const& bone, ZKUTransform const& offset)
{
    eMotionType const noMotion = kMotionNone;
    // A child without a motion type reads as kMotionNone and is refused below, before any bone
    // source is allocated.
    eMotionType const motion = child->getPropertyConst<eMotionType>(kMotionTypeToken, noMotion);
    IZKBoneTransform const* boneSource = nullptr;
    if (motion == kMotionFixed)
    {
        boneSource = new (kAllocBucketAttachments) ZKBoneTransformOrigPose(*parent);
    }
    else if (motion == kMotionDynamic)
    {
        boneSource = new (kAllocBucketAttachments) ZKBoneTransformAnimated(*parent);
    }
    else
    {
        reportNotAttached(*child, *parent, "only Fixed and Dynamic children can be attached");
        return nullptr;
    }
    auto const* const model =
        parent->getCheckedPointer<ZKURefCountedConstPtr<IZKModelComponent>>(kModelComponentToken);
    ZKEntityAttachment* const attachment =
        createEntityAttachment(boneSource, parent, model != nullptr ? model->get() : nullptr, child, bone, offset);
    // Parent and child were already dereferenced, so null here can only mean a missing model.
    // createEntityAttachment has then freed the bone source, which must not be deleted again.
    if (attachment == nullptr)
    {
        reportNotAttached(*child, *parent, "the parent has no model");
        return nullptr;
    }
    if (!attachment->setupAttachment())
    {
        reportNotAttached(*child, *parent, "the parent's model lacks the bone");
        // No component has the attachment yet, so it is freed here.
        delete attachment;
        return nullptr;
    }
    return attachment;
}

// Owns boneTransform from the call on: a refusal deletes it, otherwise it passes to the new
// attachment. The caller must not free it.
ZKEntityAttachment* QXEntityAttachmentMgr::createEntityAttachment(IZKBoneTransform const* boneTransform,
                                                                  IZKEntity const* parent,
                                                                  IZKModelComponent const* model, IZKEntity* child,
                                                                  ZKStringToken const& bone,
                                                                  ZKUTransform const& offset)
{
    if (parent == nullptr || model == nullptr || child == nullptr)
    {
        delete boneTransform;
        return nullptr;
    }
    return new (kAllocBucketAttachments)
        ZKEntityAttachment(mRegistry, boneTransform, parent, model, child, bone, offset);
}

void QXEntityAttachmentMgr::orphanAttachment(IZKEntity* entity, ZKStringToken const& name)
{
    if (IZKEntityAttachmentComponent* const component = componentOf(entity))
    {
        // Just the first attachment of that name is dropped, with destroy set; another of the same
        // name needs another call.
        component->dropAttachment(component->getFirstAttachment(name), true);
    }
}

void QXEntityAttachmentMgr::orphanAttachment(IZKEntity const* entity, IZKAttachment* attachment, bool destroy)
{
    if (IZKEntityAttachmentComponent* const component = componentOf(entity))
    {
        component->dropAttachment(attachment, destroy);
    }
}

void QXEntityAttachmentMgr::orphanAllAttachments(IZKEntity* entity)
{
    if (IZKEntityAttachmentComponent* const component = componentOf(entity))
    {
        component->destroyAllAttachments();
    }
}

ZKEntityAttachment* QXEntityAttachmentMgr::findEntityAttachmentForChild(IZKEntity const& child) const
{
    return mRegistry.getEntityAttachment(&child);
}

IZKAttachment* QXEntityAttachmentMgr::findSoundAttachmentForChild(IZKEntity const& child) const
{
    for (IZKAttachment* const attachment : mRegistry.getAttachmentList())
    {
        // An attachment waiting for removal is not offered to the caller. The type test also
        // spares other kinds the dynamic cast.
        if (mRegistry.isUnregistering(attachment) || attachment->getType() != IZKAttachment::kSoundEmitter)
        {
            continue;
        }
        auto const* const sound = dynamic_cast<IZKSoundEmitterEntityAttachment const*>(attachment);
        if (sound != nullptr && sound->getEntity() == &child)
        {
            return attachment;
        }
    }
    return nullptr;
}

void QXEntityAttachmentMgr::processMessage(ZKUMessage const& message)
{
    auto const* const leaving = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
    IZKEntity const* const child = leaving != nullptr ? leaving->getEntity().getConst() : nullptr;
    bool const notAttached = false;
    // The flag spares the registry lookup for entities that are not attached. An absent flag reads
    // as false.
    if (child == nullptr || !child->getBool(kAttachedToken, notAttached))
    {
        return;
    }
    ZKEntityAttachment* const attachment = mRegistry.getEntityAttachment(child);
    // The lookup is by child: if C hangs on P, C leaving drops the attachment from P's component
    // with destroy set, while P leaving does nothing here for C.
    if (attachment != nullptr && attachment->getParentEntity() != nullptr)
    {
        orphanAttachment(attachment->getParentEntity(), attachment, true);
    }
}

void QXEntityAttachmentMgr::reportNotAttached(IZKEntity const& child, IZKEntity const& parent, char const* reason)
{
    ZKString text;
    // The reason ends the sentence, so callers write it without a capital or a full stop.
    text.printf("Entity \"%s\" not attached to \"%s\": %s.", child.getName().getStr().c_str(),
                parent.getName().getStr().c_str(), reason);
    mErrors.report(text.c_str());
}
