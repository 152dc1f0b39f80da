#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "logic/rules/IZKComparison.h"
#include "property/keys/ZKPropertyKey.h"

// Whether the object perceived in one slot has the tag (a bool object parameter, false when
// absent) at the expected value; an empty slot fails.
class ZKObjectTagComparison final : public IZKComparison
{
public:
    ZKObjectTagComparison(ZKURefCountedPtr<ZKPerceptionInfoContainer> container, ePerceptionInfoTypes kind,
                          ZKPropertyKey const& tag, bool expected);

    bool compare() override;

private:
    ZKURefCountedPtr<ZKPerceptionInfoContainer> mContainer;
    ePerceptionInfoTypes mKind;
    ZKPropertyKey mTag;
    bool mExpected;
};
