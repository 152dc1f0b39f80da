/*
 * Builds a message-driven operator from a property map. It reads the ids, creates the logger, then
 * the component that is given this logger, and passes both to the virtual createMessageOperator.
 * They change owner only if an operator comes back.
 */
#include "logic/gamestate/ZKAMessageGameStateOperatorFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/gamestate/IZKGameStateOperatorComponent.h"
#include "logic/gamestate/IZKGameStateOperatorComponentFactory.h"
#include "logic/gamestate/ZKAMessageGameStateOperator.h"
#include "logic/gamestate/ZKANullGameStateOperatorLogger.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

IZKGameStateOperator* ZKAMessageGameStateOperatorFactory::createOperator(
    ZKURefCountedConstPtr<IZKPropertyMap> const& description) const
{
    if (!description)
    {
        return nullptr;
    }
    unsigned int const messageTypeId = description->getUnsignedInt(kMessageTypeIdToken, 0u);
    ZKURefCountedConstPtr<IZKPropertyMap> const componentMap =
        description->getPropertyMapConst(kOperatorComponentToken);
    ZKIdentifier const operatorId =
        description->getPropertyConst<ZKIdentifier>(kOperatorIDToken, ZKIdentifier::sInvalidIdentifier);
    // The logger must exist before the component, which receives it by reference. If it can't be
    // allocated, nothing else needs freeing yet.
    IZKAGameStateOperatorLogger* const logger = new (kAllocBucketGeneral) ZKANullGameStateOperatorLogger;
    if (logger == nullptr)
    {
        return nullptr;
    }
    // A null component does not prevent the operator from being made; its processMessage then
    // returns at once.
    IZKGameStateOperatorComponent* const component =
        componentMap ? mComponentFactory.createComponent(componentMap, *logger) : nullptr;
    IZKGameStateOperator* const op =
        createMessageOperator(mHandler, messageTypeId, operatorId, component, logger);
    // No operator took ownership, so both are freed here, the component before the logger it may
    // refer to. An override of createMessageOperator that returns null must therefore leave them
    // undeleted.
    if (op == nullptr)
    {
        delete component;
        delete logger;
    }
    return op;
}

IZKGameStateOperator* ZKAMessageGameStateOperatorFactory::createMessageOperator(
    IZKUMessageHandler& handler, unsigned int messageTypeId, ZKIdentifier const& operatorId,
    IZKGameStateOperatorComponent* component, IZKAGameStateOperatorLogger* logger) const
{
    return new (kAllocBucketGeneral)
        ZKAMessageGameStateOperator(handler, messageTypeId, operatorId, component, logger, mErrors);
}
