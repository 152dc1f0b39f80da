/*
 * Builds and dispatches one message per entity: the template is cloned, the entity's values under
 * the listed keys are copied into the clone's payload, and the clone is sent. Without a template
 * or a payload nothing is sent and the result is false.
 */
#include "entity/ZKEntityPropMessageSender.h"

#include "core/message/IZKUMessageHandler.h"
#include "entity/IZKEntity.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <memory>
#include <utility>

ZKEntityPropMessageSender::~ZKEntityPropMessageSender()
{
    delete mpTemplate;
}

void ZKEntityPropMessageSender::setMessageToSend(ZKPropertyMapMessage* message)
{
    // Setting the same template again must not delete it. Otherwise the new pointer is stored
    // before the old template is deleted.
    if (message != mpTemplate)
    {
        delete std::exchange(mpTemplate, message);
    }
}

void ZKEntityPropMessageSender::addKeyToFill(ZKPropertyKey const& key)
{
    mKeysToFill.push_back(key);
}

bool ZKEntityPropMessageSender::operateOnEnt(IZKEntity& entity)
{
    if (mpTemplate == nullptr)
    {
        return false;
    }
    std::unique_ptr<ZKUMessage> const clone(mpTemplate->clone());
    auto* const message = static_cast<ZKPropertyMapMessage*>(clone.get());
    ZKURefCountedPtr<IZKPropertyMap> const payload = message != nullptr ? message->getVal() : nullptr;
    if (!payload)
    {
        return false;
    }
    for (ZKPropertyKey const& key : mKeysToFill)
    {
        ZKPropertyValue const& held = std::as_const(entity)[key];
        // A key the entity lacks is skipped, leaving the payload as cloned for that key.
        if (held.getBaseValue() == nullptr)
        {
            continue;
        }
        if (ZKPropertyValue* const copy =
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketFilledValues, held))
        {
            payload->addProperty(key, copy);
        }
    }
    // The clone is destroyed when this method returns, so a receiver must not keep a pointer to
    // it.
    mHandler.dispatchMessage(*message);
    return true;
}
