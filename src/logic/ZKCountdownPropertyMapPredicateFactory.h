#pragma once
#include "logic/IZKPropertyMapPredicateFactory.h"

class IZKUGUIDGenerator;

// "Countdown": "IntValue", the period (required), "BoolValue", the result of each period's last
// check (true by default). Each predicate draws its own id.
class ZKCountdownPropertyMapPredicateFactory final : public IZKPropertyMapPredicateFactory
{
public:
    explicit ZKCountdownPropertyMapPredicateFactory(IZKUGUIDGenerator& guids) : mGuids(guids) {}

    ZKURefCountedPtr<IZKPropertyMapPredicate>
    createPropertyMapPredicate(IZKPropertyMap& description) const override;

private:
    IZKUGUIDGenerator& mGuids;
};
