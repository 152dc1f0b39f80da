#pragma once
#include "logic/rules/IZKComparisonFactory.h"

class IZKErrorHandler;
class IZKSettingManager;

// "InteractionExistenceComparison": the slot "PerceptionInfoType" (default none), the expected
// "TestValueBool" (default false), "IncludeMyInteraction" (default false) and the kind
// "EntityInteractionType" (default "None"), for the live entity of "TransientEntityHandle"; without
// one it builds nothing and reports.
class ZKInteractionExistenceComparisonFactory final : public IZKComparisonFactory
{
public:
    ZKInteractionExistenceComparisonFactory(IZKSettingManager const& settings, IZKErrorHandler* errors)
        : mSettings(settings), mpErrors(errors)
    {
    }

    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    IZKSettingManager const& mSettings;
    IZKErrorHandler* mpErrors;
};
