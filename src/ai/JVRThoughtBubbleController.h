#pragma once
#include "ai/JVRThoughtBubbleItem.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/IZKUpdateable.h"
#include "core/message/ZKAGUICommunicator.h"
#include "core/message/ZKUListener.h"
#include "property/keys/ZKNeedTypeEnum.h"

#include <vector>

class IZKBehaviorComponent;
class IZKCurrentSettingPropertyMapFetcher;
class IZKPropertyMap;
class IZKPropertyVector;
class IZKUTimekeeper;
class ZKAUnlockManager;
class ZKWorldToScreenCalculator;

// The bubble over an animal's head with what it wants: a food or toy from the current place's
// inventory by its top need, a cleaning tool when it is dirty, or sleep. Data asks for it
// ("ShowThoughtBubble", "HideThoughtBubble"); the tool-well panel shows it.
class JVRThoughtBubbleController final : public ZKUListener, public IZKUpdateable
{
public:
    static constexpr float kRepeatTime = 10.0f;

    JVRThoughtBubbleController(IZKUMessageHandler& bus, IZKUTimekeeper const& time, ZKAUnlockManager const& unlocks,
                               ZKEntityHandle const& entity, IZKPropertyMap const& variableTable,
                               ZKWorldToScreenCalculator const& screen, IZKCurrentSettingPropertyMapFetcher const& setting);

    void processMessage(ZKUMessage const& message) override;
    void update() override;

private:
    using Items = std::vector<JVRThoughtBubbleItem>;

    void handleActivateToolWell();
    static void fillPotentialItemList(IZKPropertyVector const* entries, bool tools, Items& out);
    void show();
    void hide();
    // False when nothing fits: no bubble then.
    bool chooseItem(JVRThoughtBubbleItem& out) const;
    bool chooseAppropriateItem(Items const& list, JVRThoughtBubbleItem& out, bool changed) const;
    bool findCleanTool(JVRThoughtBubbleItem& out) const;
    bool descriptionMatchesEntityOnCursor(ZKStringToken const& itemTemplate) const;
    bool unlocked(ZKIdentifier const& id) const;
    int topNeed() const { return static_cast<int>(*mpTopNeed); }
    void carried(ZKUMessage const& message, bool pickedUp);

    IZKUTimekeeper const& mTime;
    ZKAUnlockManager const& mUnlocks;
    ZKEntityHandle mEntity;
    ZKURefCountedPtr<IZKBehaviorComponent> mGraph;
    unsigned int mGUID;
    ZKWorldToScreenCalculator const& mScreen;
    IZKCurrentSettingPropertyMapFetcher const& mSetting;
    ZKAGUICommunicator mGUI;
    Items mFood;
    Items mToys;
    Items mTools;
    float const* mpHunger;
    float const* mpPlay;
    ZKNeedTypeEnum::eNeedTypeEnum const* mpTopNeed;
    JVRThoughtBubbleItem mCurrent;
    float mRepeatTimer = kRepeatTime;
    int mLastTopNeed = 0;
    std::vector<ZKIdentifier> mCleaningTools;
    std::vector<ZKEntityHandle> mCarried;
};
