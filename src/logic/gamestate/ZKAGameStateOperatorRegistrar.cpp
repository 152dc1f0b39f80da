/*
 * Fills an operator factory with one variant factory per message type. All the work happens in the
 * constructor and the object keeps no data, so a temporary is enough; the variant factories live
 * on in the operator factory, which owns them. Running it again on the same operator factory
 * replaces the six entries.
 */
#include "logic/gamestate/ZKAGameStateOperatorRegistrar.h"

#include "logic/gamestate/ZKAGameStateOperatorFactory.h"
#include "logic/gamestate/ZKATypedMessageGameStateOperatorFactory.h"

namespace
{
// Factory can be any class constructible from handler, components and errors, in that order. If
// the allocation gives null, nothing is registered and createOperator returns null for that type.
template <class Factory>
void add(ZKAGameStateOperatorFactory& operators, eGameStateOperatorType type, IZKUMessageHandler& handler,
         IZKGameStateOperatorComponentFactory& components, IZKErrorHandler& errors)
{
    if (auto* const factory = new (kAllocBucketGeneral) Factory(handler, components, errors))
    {
        operators.addFactory(type, factory);
    }
}
} // namespace

ZKAGameStateOperatorRegistrar::ZKAGameStateOperatorRegistrar(
    ZKAGameStateOperatorFactory& operatorFactory, IZKUMessageHandler& handler,
    IZKGameStateOperatorComponentFactory& componentFactory, IZKErrorHandler& errors)
{
    auto& o = operatorFactory;
    auto& c = componentFactory;
    // Each type must be paired with its own factory class; the compiler does not check the
    // pairing, as the type is a plain argument.
    add<ZKAMessageGameStateOperatorFactory>(o, kGameStateOperatorTypeMessage, handler, c, errors);
    add<ZKAEntityHandleMessageGameStateOperatorFactory>(o, kGameStateOperatorTypeEntityHandleMessage, handler,
                                                        c, errors);
    add<ZKABoolMessageGameStateOperatorFactory>(o, kGameStateOperatorTypeBoolMessage, handler, c, errors);
    add<ZKAIntMessageGameStateOperatorFactory>(o, kGameStateOperatorTypeIntMessage, handler, c, errors);
    add<ZKAFloatMessageGameStateOperatorFactory>(o, kGameStateOperatorTypeFloatMessage, handler, c, errors);
    add<ZKAIdentifierMessageGameStateOperatorFactory>(o, kGameStateOperatorTypeIdentifierMessage, handler, c,
                                                      errors);
}
