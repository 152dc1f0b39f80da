/*
 * Builds a game-state operator by looking up the description's type in a table of factories and
 * forwarding the description to the one found. A null result is an ordinary outcome here, and the
 * tracker's addOperator accepts it, so callers can pass the result straight on.
 */
#include "logic/gamestate/ZKAGameStateOperatorFactory.h"

#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKAGameStateOperatorFactory::~ZKAGameStateOperatorFactory() = default;

void ZKAGameStateOperatorFactory::addFactory(eGameStateOperatorType type,
                                             IZKGameStateOperatorFactory* factory)
{
    // Looked up first so that a factory being replaced is destroyed before its pointer is
    // overwritten.
    auto const present = mFactories.find(type);
    if (present != mFactories.end())
    {
        delete present->value;
    }
    mFactories.insert(type, factory, true);
}

IZKGameStateOperator*
ZKAGameStateOperatorFactory::createOperator(ZKURefCountedConstPtr<IZKPropertyMap> const& description) const
{
    // Reached with null when an element of an operators vector is not a property map, so the test
    // must come before the type is read.
    if (!description)
    {
        return nullptr;
    }
    auto const type = description->getPropertyConst<eGameStateOperatorType>(kGameStateOperatorTypeToken,
                                                                            kGameStateOperatorTypeNone);
    auto const entry = mFactories.find(type);
    return entry != mFactories.end() && entry->value != nullptr ? entry->value->createOperator(description)
                                                                : nullptr;
}
