#pragma once
#include "entity/ZKAEntityGroupIDData.h"

// The group data of exhibit items: besides the group's descriptions, whether the group is
// withheld from adult and from baby animals.
class QXExhibitItemGroupIDData final : public ZKAEntityGroupIDData
{
public:
    QXExhibitItemGroupIDData(bool adultDisable, bool babyDisable)
        : mAdultDisable(adultDisable), mBabyDisable(babyDisable)
    {
    }

    bool isAdultDisabled() const { return mAdultDisable; }
    bool isBabyDisabled() const { return mBabyDisable; }

private:
    bool mAdultDisable;
    bool mBabyDisable;
};
