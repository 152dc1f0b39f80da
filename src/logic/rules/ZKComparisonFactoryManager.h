#pragma once
#include "logic/rules/IZKComparisonFactory.h"
#include "logic/rules/IZKComparisonFactoryManager.h"
#include "logic/rules/ZKOwnedFactoryMap.h"

// The program's one registry of comparison factories. It owns them: registering a second factory
// for a kind deletes the first.
class ZKComparisonFactoryManager final : public IZKComparisonFactoryManager
{
public:
    // A description without "ComparisonType" builds nothing.
    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;
    void addFactory(ZKComparisonFactoryTypes::eFactoryTypes type, IZKComparisonFactory* factory) override;

private:
    ZKOwnedFactoryMap<ZKComparisonFactoryTypes::eFactoryTypes, IZKComparisonFactory> mFactories;
};
