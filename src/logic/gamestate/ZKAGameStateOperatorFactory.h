#pragma once
#include "logic/gamestate/IZKGameStateOperatorFactory.h"
#include "property/keys/eGameStateOperatorType.h"
#include "property/value/ZKUMapImpl.h"

// Chooses the variant factory by the description's "GameStateOperatorType"; owns the factories.
// An unregistered type (None among them) builds nothing.
class ZKAGameStateOperatorFactory final : public IZKGameStateOperatorFactory
{
public:
    ZKAGameStateOperatorFactory() = default;
    ZKAGameStateOperatorFactory(ZKAGameStateOperatorFactory const&) = delete;
    ZKAGameStateOperatorFactory& operator=(ZKAGameStateOperatorFactory const&) = delete;
    ~ZKAGameStateOperatorFactory() override;

    // Takes ownership; a type registered already gets the new factory and the old one is destroyed.
    void addFactory(eGameStateOperatorType type, IZKGameStateOperatorFactory* factory);
    IZKGameStateOperator*
    createOperator(ZKURefCountedConstPtr<IZKPropertyMap> const& description) const override;

private:
    ZKUMapImpl<
        eGameStateOperatorType, IZKGameStateOperatorFactory*, kAllocBucketGeneral,
        ZKUMapRemoval_Delete<eGameStateOperatorType, IZKGameStateOperatorFactory*, kAllocBucketGeneral>>
        mFactories;
};
