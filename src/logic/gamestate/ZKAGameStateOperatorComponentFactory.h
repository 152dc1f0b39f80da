#pragma once
#include "logic/gamestate/IZKGameStateOperatorComponentFactory.h"
#include "property/keys/eOperatorComponentType.h"
#include "property/value/ZKUMapImpl.h"

// Chooses the factory by the description's "OperatorComponentType"; owns the factories. An
// unregistered type (None among them) builds nothing.
class ZKAGameStateOperatorComponentFactory final : public IZKGameStateOperatorComponentFactory
{
public:
    ZKAGameStateOperatorComponentFactory() = default;
    ZKAGameStateOperatorComponentFactory(ZKAGameStateOperatorComponentFactory const&) = delete;
    ZKAGameStateOperatorComponentFactory& operator=(ZKAGameStateOperatorComponentFactory const&) = delete;
    ~ZKAGameStateOperatorComponentFactory() override;

    // Takes ownership; a type registered already gets the new factory and the old one is destroyed.
    void addFactory(eOperatorComponentType type, IZKGameStateOperatorComponentFactory* factory);
    IZKGameStateOperatorComponent* createComponent(ZKURefCountedConstPtr<IZKPropertyMap> const& description,
                                                   IZKAGameStateOperatorLogger& logger) const override;

private:
    ZKUMapImpl<eOperatorComponentType, IZKGameStateOperatorComponentFactory*, kAllocBucketGeneral,
               ZKUMapRemoval_Delete<eOperatorComponentType, IZKGameStateOperatorComponentFactory*,
                                    kAllocBucketGeneral>>
        mFactories;
};
