/*
 * Supplies the one step in which the typed message operators differ, their construction; the rest
 * comes from the base factory. Each alias binds the template to one operator, for example the bool
 * alias to the operator that reads a ZKUBoolMessage.
 */
#pragma once
#include "core/memory/ZKMemoryOperators.h"
#include "logic/gamestate/ZKAMessageGameStateOperatorFactory.h"
#include "logic/gamestate/ZKATypedMessageGameStateOperator.h"

// The factory of one typed operator variant: only the operator it constructs differs.
template <class Operator>
class ZKATypedMessageGameStateOperatorFactory final : public ZKAMessageGameStateOperatorFactory
{
public:
    using ZKAMessageGameStateOperatorFactory::ZKAMessageGameStateOperatorFactory;

    // Operator must be constructible from these five arguments plus the error handler, in this
    // order; the typed operators inherit such a constructor. The message type id is passed through
    // without being compared with the operator's message class, and a message of another class
    // later yields no map.
    IZKGameStateOperator* createMessageOperator(IZKUMessageHandler& handler, unsigned int messageTypeId,
                                                ZKIdentifier const& operatorId,
                                                IZKGameStateOperatorComponent* component,
                                                IZKAGameStateOperatorLogger* logger) const override
    {
        return new (kAllocBucketGeneral)
            Operator(handler, messageTypeId, operatorId, component, logger, getErrorHandler());
    }
};

using ZKAEntityHandleMessageGameStateOperatorFactory =
    ZKATypedMessageGameStateOperatorFactory<ZKAEntityHandleMessageGameStateOperator>;
using ZKABoolMessageGameStateOperatorFactory =
    ZKATypedMessageGameStateOperatorFactory<ZKABoolMessageGameStateOperator>;
using ZKAIntMessageGameStateOperatorFactory =
    ZKATypedMessageGameStateOperatorFactory<ZKAIntMessageGameStateOperator>;
using ZKAFloatMessageGameStateOperatorFactory =
    ZKATypedMessageGameStateOperatorFactory<ZKAFloatMessageGameStateOperator>;
using ZKAIdentifierMessageGameStateOperatorFactory =
    ZKATypedMessageGameStateOperatorFactory<ZKAIdentifierMessageGameStateOperator>;
