/*
 * Gives the engine's cap manager the operator it runs on an item it removes. That operator is a
 * message sender holding a prepared particle message, with a copier that supplies the removed
 * entity's transform.
 */
#include "game/entity/QXInstanceCappedEntityManager.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "logic/ZKPropertyMapPropMessageSender.h"
#include "logic/ZKSelectPropertyCopier.h"
#include "property/keys/ZKUPropKeys.h"

// The operator is made while the base class is not yet constructed, which is why the function
// making it is static and takes the handler as an argument.
QXInstanceCappedEntityManager::QXInstanceCappedEntityManager(IZKUMessageHandler& handler,
                                                             IZKSettingManager& settings, IZKUTimekeeper const& time)
    : ZKInstanceCappedEntityManager(handler, settings, time, createItemDestructionOperator(handler))
{
}

ZKURefCountedPtr<IZKPropertyMapOperator>
QXInstanceCappedEntityManager::createItemDestructionOperator(IZKUMessageHandler& handler)
{
    ZKURefCountedPtr<ZKPropertyMapPropMessageSender> const sender(new (kAllocBucketOperator)
                                                                      ZKPropertyMapPropMessageSender(handler));
    ZKURefCountedPtr<ZKSelectPropertyCopier> const copier(new (kAllocBucketOperator) ZKSelectPropertyCopier);
    // If either object is missing, the base constructor is given a null operator.
    if (!sender || !copier)
    {
        return nullptr;
    }
    bool const forceIdentity = false;
    sender->setMessageToSend(ZKURefCountedPtr<ZKPropertyMapMessage>(
        new (ZKUParticleAtTransformEventMessage::kAllocBucketParticles) ZKUParticleAtTransformEventMessage(
            ZKUTransform(), ZKUResourceName(u"particles/Impact_Touch.psys"), forceIdentity)));
    // Source and target key are the same: the entity's transform replaces the default one the
    // message was made with, so one prepared message serves every removal.
    copier->addKeyToFill(kTransformToken, kTransformToken);
    sender->setPropertyCopier(copier);
    sender->setCopyAll(false);
    return sender;
}
