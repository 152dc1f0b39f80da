/*
 * Fetches the slot's record on each check and compares one bool of its object parameters with the
 * expected value.
 */
#include "logic/rules/ZKObjectTagComparison.h"

#include "entity/ZKPerceptionInfo.h"

ZKObjectTagComparison::ZKObjectTagComparison(ZKURefCountedPtr<ZKPerceptionInfoContainer> container,
                                             ePerceptionInfoTypes kind, ZKPropertyKey const& tag,
                                             bool expected)
    : mContainer(std::move(container)), mKind(kind), mTag(tag), mExpected(expected)
{
}

bool ZKObjectTagComparison::compare()
{
    ZKPerceptionInfo const* const record = mContainer->getPerceptionInfo(mKind);
    if (record == nullptr)
    {
        // Leaves before the expected value is considered, so an empty slot fails even a test that
        // expects false.
        return false;
    }
    // A record without object parameters counts as untagged, which passes when false is expected.
    bool const tagged = record->objectParameters && record->objectParameters->getBool(mTag, false);
    return tagged == mExpected;
}
