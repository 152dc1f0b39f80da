#include "logic/rules/ZKComparisonFactoryManager.h"

#include "logic/rules/IZKComparisonFactory.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKComparisonFactoryManager::~ZKComparisonFactoryManager()
{
    for (Entry& entry : mFactories)
    {
        delete entry.second;
    }
}

IZKComparison* ZKComparisonFactoryManager::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    auto const* const type =
        description->getPropertyPointerConst<ZKComparisonFactoryTypes::eFactoryTypes>(kComparisonTypeToken);
    if (type == nullptr)
    {
        return nullptr;
    }
    auto const found = mFactories.find(*type);
    if (found == mFactories.end() || found->second == nullptr)
    {
        return nullptr;
    }
    return found->second->create(description);
}

void ZKComparisonFactoryManager::addFactory(ZKComparisonFactoryTypes::eFactoryTypes type,
                                            IZKComparisonFactory* factory)
{
    IZKComparisonFactory*& slot = mFactories[type];
    delete slot;
    slot = factory;
}
