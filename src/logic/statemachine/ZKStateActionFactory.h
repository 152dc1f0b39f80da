#pragma once
#include "entity/ZKExtraDataLookUp.h"
#include "logic/statemachine/IZKStateActionFactory.h"

class IZKActionFactoryManager;

// A state's enter ("EnterAction", or the extra data's entry named by "EnterActionReference"),
// update ("UpdateAction") and exit ("ExitAction") actions; none unless all three are made.
class ZKStateActionFactory final : public IZKStateActionFactory
{
public:
    explicit ZKStateActionFactory(IZKActionFactoryManager& actions);

    IZKStateAction* createStateAction(ZKURefCountedPtr<IZKPropertyMap> map,
                                      ZKURefCountedPtr<IZKPropertyMap> extraData) override;

private:
    IZKActionFactoryManager& mActions;
    ZKExtraDataLookUp mEnterLookUp;
};
