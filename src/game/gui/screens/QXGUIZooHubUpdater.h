#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/value/IZKPropertyVector.h"

class IZKGUILayout;
class ZKString;
class ZKStringToken;
class ZKUnicodeString;

// Formats the "ZooHub" layout's commands: each operation overwrites its own argument vector and
// sends its one command at once.
class QXGUIZooHubUpdater
{
public:
    struct FamilyItem
    {
        ZKStringToken const& family;
        ZKUnicodeString const& buttonName;
        bool locked;
        int cost;
        ZKString const& icon;
        ZKUnicodeString const& groupName;
        ZKUnicodeString const& rewardText;
    };

    explicit QXGUIZooHubUpdater(IZKGUILayout& layout);

    // 0 on the first visit of a new zoo, 1 otherwise.
    void setContext(int context);
    void addAnimalFamily(FamilyItem const& item);
    void setRewardData(ZKUnicodeString const& rewardText);
    void setZooData(ZKUnicodeString const& zooName, unsigned int slot);
    void updateUI();

private:
    IZKGUILayout& mLayout;
    ZKURefCountedPtr<IZKPropertyVector> mContext;
    ZKURefCountedPtr<IZKPropertyVector> mFamilyItem;
    ZKURefCountedPtr<IZKPropertyVector> mReward;
    ZKURefCountedPtr<IZKPropertyVector> mZooData;
};
