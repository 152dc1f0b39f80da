#include "ai/JVRThoughtBubbleController.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKURandom.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntity.h"
#include "entity/render/ZKWorldToScreenCalculator.h"
#include "logic/progress/ZKAUnlockManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/IZKCurrentSettingPropertyMapFetcher.h"

#include <algorithm>

namespace
{
float const kJVRBubbleZero = 0.0f;
ZKNeedTypeEnum::eNeedTypeEnum const kJVRBubbleNoNeed = ZKNeedTypeEnum::kNone;
ZKStringToken const kJVRBubbleLayout("ToolWellPanel");

template <class T> T const* jvrBubbleRead(IZKPropertyMap const& table, ZKPropertyKey const& key, T const& fallback)
{
    T const* const found = table.getPropertyPointerConst<T>(key);
    return found != nullptr ? found : &fallback;
}

template <class T> void jvrBubbleAppend(IZKPropertyVector& vector, ZKPropertyType type, T const& value)
{
    vector.addProperty(type, ZKPropertyValueFactory::private_create_calledFromMacro(JVRAllocBuckets::kAI, value));
}

ZKURefCountedPtr<IZKPropertyMap> jvrBubbleAction(char const* function, ZKURefCountedPtr<IZKPropertyVector> const& parameters)
{
    ZKURefCountedPtr<IZKPropertyMap> action(ZKPropertyMapFactory().createPropertyMap(JVRAllocBuckets::kAI));
    if (action)
    {
        action->setProperty(kGUIActionToForceToken, ZKString(function), JVRAllocBuckets::kAI);
        action->setProperty(kGUIActionToForceParametersToken, parameters, JVRAllocBuckets::kAI);
    }
    return action;
}
} // namespace

JVRThoughtBubbleController::JVRThoughtBubbleController(IZKUMessageHandler& bus, IZKUTimekeeper const& time,
                                                       ZKAUnlockManager const& unlocks, ZKEntityHandle const& entity,
                                                       IZKPropertyMap const& variableTable,
                                                       ZKWorldToScreenCalculator const& screen,
                                                       IZKCurrentSettingPropertyMapFetcher const& setting)
    : ZKUListener(bus), mTime(time), mUnlocks(unlocks), mEntity(entity), mGUID(entity.getGUID()), mScreen(screen),
      mSetting(setting), mGUI(bus), mpHunger(jvrBubbleRead(variableTable, kHungerNeedToken, kJVRBubbleZero)),
      mpPlay(jvrBubbleRead(variableTable, kPlayNeedToken, kJVRBubbleZero)),
      mpTopNeed(jvrBubbleRead(variableTable, kTopNeedToken, kJVRBubbleNoNeed))
{
    if (IZKEntity const* const animal = mEntity.getConst())
    {
        if (auto const* const graph =
                animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken))
        {
            mGraph = *graph;
        }
        if (ZKURefCountedPtr<IZKPropertyVector> const tools =
                animal->getPropertyVector(kPotentialToolsForCleaningToken, nullptr))
        {
            for (PropertyTypeValuePair const& element : *tools)
            {
                if (auto const* const id = element.value->tryGet<ZKIdentifier>())
                {
                    mCleaningTools.push_back(*id);
                }
            }
        }
    }
    bus.subscribeToTargetedMessage(mGUID, JVRMsg::ShowThoughtBubble, this);
    bus.subscribeToTargetedMessage(mGUID, JVRMsg::HideThoughtBubble, this);
    for (unsigned int const type :
         {ZKAMsg::ActivateToolWellScreen, ZKUMsg::ObjectPickedUp, ZKUMsg::ObjectPutDown, ZKAMsg::EntityDeleting})
    {
        bus.subscribeToMessage(type, this);
    }
}

void JVRThoughtBubbleController::update()
{
    if (mRepeatTimer > 0.0f)
    {
        mRepeatTimer -= mTime.getFrameDeltaInSeconds();
    }
}

void JVRThoughtBubbleController::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::ActivateToolWellScreen)
    {
        handleActivateToolWell();
    }
    else if (type == JVRMsg::ShowThoughtBubble)
    {
        show();
    }
    else if (type == JVRMsg::HideThoughtBubble)
    {
        hide();
    }
    else if (type == ZKUMsg::ObjectPickedUp || type == ZKUMsg::ObjectPutDown || type == ZKAMsg::EntityDeleting)
    {
        carried(message, type == ZKUMsg::ObjectPickedUp);
    }
}

void JVRThoughtBubbleController::carried(ZKUMessage const& message, bool pickedUp)
{
    auto const* const handle = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
    if (handle == nullptr)
    {
        return;
    }
    unsigned int const guid = handle->getEntity().getGUID();
    auto const found = std::ranges::find_if(mCarried, [&](ZKEntityHandle const& h) { return h.getGUID() == guid; });
    if (pickedUp && found == mCarried.end())
    {
        mCarried.push_back(handle->getEntity());
    }
    else if (!pickedUp && found != mCarried.end())
    {
        mCarried.erase(found);
    }
}

void JVRThoughtBubbleController::handleActivateToolWell()
{
    ZKURefCountedConstPtr<IZKPropertyMap> const inventory = mSetting.getIndirectData(kInventoryResourceToken);
    if (!inventory)
    {
        return;
    }
    mFood.clear();
    mToys.clear();
    mTools.clear();
    fillPotentialItemList(inventory->getPropertyVector(kPlayerInventoryFoodToken, nullptr).get(), false, mFood);
    fillPotentialItemList(inventory->getPropertyVector(kPlayerInventoryToysToken, nullptr).get(), false, mToys);
    fillPotentialItemList(inventory->getPropertyVector(kPlayerInventoryToolsToken, nullptr).get(), true, mTools);
}

void JVRThoughtBubbleController::fillPotentialItemList(IZKPropertyVector const* entries, bool tools, Items& out)
{
    if (entries == nullptr)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *entries)
    {
        auto const* const entry = element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>();
        if (entry == nullptr || !*entry || (*entry)->getBool(kDisqualifyInventoryItemFromThoughtBubbleToken, false) ||
            !(*entry)->getBool(kShownInInventoryToken, true))
        {
            continue;
        }
        IZKPropertyMap const& map = **entry;
        JVRThoughtBubbleItem item;
        item.icon = ZKStringToken(map.getString(kPlayerInventoryItemIconToken, ZKString()).c_str());
        if (tools)
        {
            item.toolId = map.getPropertyConst<ZKIdentifier>(kToolIDToken, ZKIdentifier());
        }
        else
        {
            item.itemTemplate = ZKStringToken(map.getString(kPlayerInventoryItemTemplateToken, ZKString()).c_str());
        }
        item.unlockableId = map.getPropertyConst<ZKIdentifier>(kUnlockableIDToken, ZKIdentifier());
        out.push_back(item);
    }
}

bool JVRThoughtBubbleController::unlocked(ZKIdentifier const& id) const
{
    return !id.isValid() || mUnlocks.isUnlocked(id);
}

bool JVRThoughtBubbleController::descriptionMatchesEntityOnCursor(ZKStringToken const& itemTemplate) const
{
    return std::ranges::any_of(mCarried, [&](ZKEntityHandle const& handle) {
        IZKEntity const* const object = handle.getConst();
        return object != nullptr && object->getStringToken(kDescriptionToken, ZKStringToken()) == itemTemplate;
    });
}

bool JVRThoughtBubbleController::chooseAppropriateItem(Items const& list, JVRThoughtBubbleItem& out,
                                                       bool changed) const
{
    std::vector<JVRThoughtBubbleItem const*> candidates;
    for (JVRThoughtBubbleItem const& item : list)
    {
        if (!unlocked(item.unlockableId))
        {
            continue;
        }
        if (descriptionMatchesEntityOnCursor(item.itemTemplate))
        {
            // The player brings it already: ask for it only when the need has just changed.
            if (changed)
            {
                out = item;
            }
            return changed;
        }
        candidates.push_back(&item);
    }
    if (candidates.empty())
    {
        return false;
    }
    unsigned long const index = static_cast<unsigned long>(ZKURandom().chooseIndex(candidates.size()));
    out = *candidates[std::min(index, candidates.size() - 1)];
    return true;
}

bool JVRThoughtBubbleController::findCleanTool(JVRThoughtBubbleItem& out) const
{
    for (JVRThoughtBubbleItem const& tool : mTools)
    {
        bool const cleans = std::ranges::find(mCleaningTools, tool.toolId) != mCleaningTools.end();
        if (cleans && unlocked(tool.unlockableId))
        {
            out = tool;
            return true;
        }
    }
    return false;
}

bool JVRThoughtBubbleController::chooseItem(JVRThoughtBubbleItem& out) const
{
    IZKEntity const* const animal = mEntity.getConst();
    float const dirt = animal != nullptr ? animal->getFloat(kPctDirtyToken, 0.0f) : 0.0f;
    if (dirt > 0.5f && *mpHunger < 0.5f && *mpPlay < 0.5f)
    {
        return findCleanTool(out);
    }
    bool const changed = topNeed() != mLastTopNeed;
    switch (*mpTopNeed)
    {
    case ZKNeedTypeEnum::kHunger:
        return chooseAppropriateItem(mFood, out, changed);
    case ZKNeedTypeEnum::kPlay:
        return chooseAppropriateItem(mToys, out, changed);
    case ZKNeedTypeEnum::kRest:
        out = {ZKStringToken("icon_sleep.gfx"), ZKStringToken(), ZKIdentifier(ZKStringToken("sleep")), ZKIdentifier()};
        return true;
    default:
        out = {};
        return true;
    }
}

void JVRThoughtBubbleController::show()
{
    ZKUVector2 screen;
    ZKUTransform const head = mGraph ? mGraph->getHeadBoneTransform() : ZKUTransform();
    mScreen.getUniScreenPosFromWorldPos(head.getTranslation(), screen);
    if (screen.x < 0.0f || screen.x > 1.0f || screen.y < 0.0f || screen.y > 1.0f)
    {
        return;
    }
    bool const repeat = mRepeatTimer > 0.0f && !mCurrent.icon.empty() && topNeed() == mLastTopNeed;
    if (!repeat)
    {
        JVRThoughtBubbleItem chosen;
        if (!chooseItem(chosen))
        {
            return;
        }

        mCurrent = chosen;
        mLastTopNeed = topNeed();
        mRepeatTimer = kRepeatTime;
    }
    ZKURefCountedPtr<IZKPropertyVector> const parameters(new (JVRAllocBuckets::kAI) ZKPropertyVector);
    jvrBubbleAppend(*parameters, kPropertyType_int, static_cast<int>(mGUID));
    jvrBubbleAppend(*parameters, kPropertyType_stringtoken, mCurrent.icon);
    jvrBubbleAppend(*parameters, kPropertyType_stringtoken, mCurrent.itemTemplate);
    jvrBubbleAppend(*parameters, kPropertyType_float, screen.x);
    jvrBubbleAppend(*parameters, kPropertyType_float, screen.y);
    jvrBubbleAppend(*parameters, kPropertyType_float, 3.0f);
    jvrBubbleAppend(*parameters, kPropertyType_Identifier, mCurrent.toolId);
    mGUI.sendAction(kJVRBubbleLayout, jvrBubbleAction("showThoughtBubble", parameters));
}

void JVRThoughtBubbleController::hide()
{
    ZKURefCountedPtr<IZKPropertyVector> const parameters(new (JVRAllocBuckets::kAI) ZKPropertyVector);
    jvrBubbleAppend(*parameters, kPropertyType_int, static_cast<int>(mGUID));
    mGUI.sendAction(kJVRBubbleLayout, jvrBubbleAction("hideThoughtBubble", parameters));
}
