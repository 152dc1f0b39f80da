/*
 * Mirrors an animal's state to the tool-well panel and the time of day to its behaviour graph. The
 * constructor binds pointers into the variable table and builds three GUI actions once; afterwards
 * only their parameter values change before they are sent again. Messages switch the two displays
 * and the day state, while update() refreshes the trust display and closes the solicit icon in
 * water where that is not allowed. The graph may be null, in which case graph writes are skipped
 * and the displays sit at screen position (0, 0).
 */
#include "ai/JVREmotionController.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/string/ZKString.h"
#include "entity/render/ZKWorldToScreenCalculator.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/IZKCurrentSettingPropertyMapFetcher.h"

namespace
{
ZKStringToken const kToolWellLayoutName("ToolWellPanel");
ZKStringToken const kIsDayVar("IsDay");
ZKStringToken const kPersonalitySpeedVar("PersonalitySpeed");
// The controller keeps the addresses of these fallbacks for its whole life, so they need static
// storage; a temporary passed to jvrEmotionRead() would leave a dangling pointer.
float const kJVREmotionZero = 0.0f;
float const kJVREmotionOne = 1.0f;
bool const kJVREmotionNo = false;
bool const kJVREmotionYes = true;
ZKNeedTypeEnum::eNeedTypeEnum const kJVREmotionNoNeed = ZKNeedTypeEnum::kNone;

// The trust display's parameters.
enum eJVRTrustParameter
{
    // These numbers are positions in the parameter vector, so they must match the order in which
    // the constructor appends the values.
    kJVRTrustGUID = 0,
    kJVRTrustBaseline = 1,
    kJVRTrustValue = 2,
    kJVRTrustEnergy = 3,
    kJVRTrustScreenX = 4,
    kJVRTrustScreenY = 5,
    kJVRTrustPlay = 6,
    kJVRTrustHunger = 7,
    kJVRTrustRest = 8,
    kJVRTrustTopNeed = 9,
};
// The solicit icon's parameters.
enum eJVRSolicitParameter
{
    // Position 0 holds the GUID, which is written once in the constructor and needs no name here.
    kJVRSolicitScreenX = 1,
    kJVRSolicitScreenY = 2,
    kJVRSolicitIcon = 3,
};

template <class T> T const* jvrEmotionRead(IZKPropertyMap const& table, ZKPropertyKey const& key, T const& fallback)
{
    // The pointer leads to the live value, so later changes in the table are seen without another
    // lookup. A key that is absent now stays bound to the fallback, even if it is added later.
    T const* const found = table.getPropertyPointerConst<T>(key);
    return found != nullptr ? found : &fallback;
}

template <class T> void jvrEmotionAppend(IZKPropertyVector& vector, ZKPropertyType type, T const& value)
{
    vector.addProperty(type, ZKPropertyValueFactory::private_create_calledFromMacro(JVRAllocBuckets::kAI, value));
}

void jvrEmotionAppendFloats(IZKPropertyVector& vector, int count)
{
    for (int i = 0; i < count; ++i)
    {
        jvrEmotionAppend(vector, kPropertyType_float, 0.0f);
    }
}

// Play 0, hunger 1, rest 2; -1 for no need.
int jvrEmotionNeedIndex(ZKNeedTypeEnum::eNeedTypeEnum need)
{
    switch (need)
    {
    case ZKNeedTypeEnum::kPlay:
        return 0;
    case ZKNeedTypeEnum::kHunger:
        return 1;
    case ZKNeedTypeEnum::kRest:
        return 2;
    default:
        return -1;
    }
}
} // namespace

// The variable table must outlive the controller, which keeps pointers into it. With no entries,
// the needs, trust and energy read as 0, the animal counts as out of water, and magic moments in
// water are allowed.
JVREmotionController::JVREmotionController(IZKUMessageHandler& handler, unsigned int id, unsigned int guid,
                                           IZKPropertyMap const& variableTable,
                                           ZKURefCountedPtr<IZKBehaviorComponent> graph,
                                           ZKWorldToScreenCalculator const& projector,
                                           IZKCurrentSettingPropertyMapFetcher const& setting)
    : ZKController(handler, id), mProjector(projector), mGUI(handler), mGraph(std::move(graph)), mGUID(guid),
      mTrust(makeAction("showTrustLevel")), mSolicitShow(makeAction("showMagicMomentOverlay")),
      mSolicitHide(makeAction("hideMagicMomentOverlay")),
      mpTrust(jvrEmotionRead(variableTable, kTrustToken, kJVREmotionZero)),
      mpTrustBaseline(jvrEmotionRead(variableTable, kTrustBaselineToken, kJVREmotionZero)),
      mpEnergy(jvrEmotionRead(variableTable, kEnergyToken, kJVREmotionZero)),
      mpHunger(jvrEmotionRead(variableTable, kHungerNeedToken, kJVREmotionZero)),
      mpPlay(jvrEmotionRead(variableTable, kPlayNeedToken, kJVREmotionZero)),
      mpRest(jvrEmotionRead(variableTable, kRestNeedToken, kJVREmotionZero)),
      mpTopNeed(jvrEmotionRead(variableTable, kTopNeedToken, kJVREmotionNoNeed)),
      mpInWater(jvrEmotionRead(variableTable, kInWaterToken, kJVREmotionNo)),
      mpAllowMagicMomentsInWater(jvrEmotionRead(variableTable, kallowMagicMomentsInWaterToken, kJVREmotionYes)),
      mIsDay(!setting.isNursery()), mSetting(setting)
{
    // The graph gets its first day value here, since the messages below only report later changes.
    setIsDay(mIsDay);
    // These are broadcasts and reach every controller subscribed to them, whichever animal it
    // serves.
    for (unsigned int const type :
         {ZKUMsg::ShowTrustDisplay, ZKAMsg::StartChallengeTask, ZKAMsg::ChallengeComplete, ZKAMsg::RestartChallengeTask,
          ZKAMsg::QuitChallengeTask, ZKAMsg::TimeOfDayChange, ZKAMsg::ForceTimeOfDay, ZKAMsg::SetVariable})
    {
        handler.subscribeToMessage(type, &getListener());
    }
    // These arrive only when they are addressed to this animal's GUID, so one animal's request
    // does not open another's icon.
    for (unsigned int const type :
         {ZKAMsg::WaitForPlayer, ZKAMsg::PlayerAccept, ZKAMsg::PlayerDecline, JVRMsg::EntityBuiltOn})
    {
        handler.subscribeToTargetedMessage(mGUID, type, &getListener());
    }
    if (mGraph)
    {
        mGraph->setVariableValue(kPersonalitySpeedVar,
                                 *jvrEmotionRead(variableTable, kpersonalitySpeedToken, kJVREmotionOne));
    }
    // The slots are fixed here and later written by index with a typed get(). Trust gets the GUID
    // at 0, eight floats at 1 to 8 and the need index at 9; the solicit action gets the GUID at 0,
    // two floats at 1 and 2 and the icon at 3. A new value needs both its append and its enum
    // entry in the same place.
    jvrEmotionAppend(*mTrust.parameters, kPropertyType_int, static_cast<int>(mGUID));
    jvrEmotionAppendFloats(*mTrust.parameters, 8);
    jvrEmotionAppend(*mTrust.parameters, kPropertyType_int, 0);
    jvrEmotionAppend(*mSolicitShow.parameters, kPropertyType_int, static_cast<int>(mGUID));
    jvrEmotionAppendFloats(*mSolicitShow.parameters, 2);
    jvrEmotionAppend(*mSolicitShow.parameters, kPropertyType_int, 0);
    jvrEmotionAppend(*mSolicitHide.parameters, kPropertyType_int, static_cast<int>(mGUID));
}

JVREmotionController::~JVREmotionController()
{
    // Sends the hide action only if the icon is showing.
    enableMagicMomentSolicitDisplay(false);
}

JVREmotionController::Action JVREmotionController::makeAction(char const* function)
{
    Action action{ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(JVRAllocBuckets::kAI)),
                  ZKURefCountedPtr<IZKPropertyVector>(new (JVRAllocBuckets::kAI) ZKPropertyVector)};
    action.map->setProperty(kGUIActionToForceToken, ZKString(function), JVRAllocBuckets::kAI);
    // The map shares the vector through the counted pointer, so values written into parameters
    // later go out with the same map.
    action.map->setProperty(kGUIActionToForceParametersToken, action.parameters, JVRAllocBuckets::kAI);
    return action;
}

void JVREmotionController::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    // Null when the message carries no bool; the branches that need the flag then do nothing.
    auto const* const flag = dynamic_cast<ZKUBoolMessage const*>(&message);
    if (type == ZKUMsg::ShowTrustDisplay && flag != nullptr)
    {
        mTrustDisplayOn = flag->getValue();
    }
    else if (type == ZKAMsg::WaitForPlayer)
    {
        auto const* const payload = dynamic_cast<ZKPropertyMapMessage const*>(&message);
        // The icon index has to be in place before the display is turned on, because turning it on
        // sends the parameters. A message without a map, or a map without the key, gives icon 0.
        ZKURefCountedPtr<IZKPropertyMap> const map = payload != nullptr ? payload->getVal() : nullptr;
        (*mSolicitShow.parameters)[kJVRSolicitIcon]->get<int>() = map ? map->getInt(kMMSolicitIconIndexToken, 0) : 0;
        enableMagicMomentSolicitDisplay(true);
    }
    else if (type == ZKAMsg::PlayerAccept || type == ZKAMsg::PlayerDecline || type == JVRMsg::EntityBuiltOn ||
             type == ZKAMsg::StartChallengeTask || type == ZKAMsg::ChallengeComplete ||
             type == ZKAMsg::RestartChallengeTask || type == ZKAMsg::QuitChallengeTask)
    {
        enableMagicMomentSolicitDisplay(false);
    }
    else if (type == ZKAMsg::SetVariable)
    {
        handleSetVariable(message);
    }
    else if (type == ZKAMsg::TimeOfDayChange && flag != nullptr)
    {
        // The new time is remembered even during a challenge but reaches the graph only outside
        // one; handleSetVariable() catches up afterwards.
        mIsDay = flag->getValue();
        if (!mInChallenge)
        {
            setIsDay(mIsDay);
        }
    }
    else if (type == ZKAMsg::ForceTimeOfDay && flag != nullptr)
    {
        // A forced time goes to the graph even during a challenge. mIsDay keeps the real time, so
        // the forced value lasts only until the next ordinary write.
        setIsDay(flag->getValue());
    }
}

void JVREmotionController::handleSetVariable(ZKUMessage const& message)
{
    auto const* const payload = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    ZKURefCountedPtr<IZKPropertyMap> const map = payload != nullptr ? payload->getVal() : nullptr;
    if (map && map->getPropertyConst<ZKPropertyKey>(kKeyToSetToken, ZKPropertyKey()) == kIsInChallengeToken)
    {
        if (bool const* const value = map->getPropertyPointerConst<bool>(kBoolValueToken))
        {
            mInChallenge = *value;
        }
    }
    // Runs for any SetVariable message outside a challenge, not just the one that ends it. If
    // night fell during a challenge, mIsDay is false while the graph still holds 1; clearing the
    // challenge flag then writes 0. It also undoes a forced time.
    if (!mInChallenge)
    {
        setIsDay(mIsDay);
    }
}

void JVREmotionController::setIsDay(bool day)
{
    if (mGraph)
    {
        mGraph->setVariableValueInt(kIsDayVar, day ? 1 : 0);
    }
}

void JVREmotionController::update()
{
    // Tested every frame, so an icon opened on land also closes once the animal enters the water.
    if (*mpInWater && mSolicitDisplayOn && !*mpAllowMagicMomentsInWater)
    {
        enableMagicMomentSolicitDisplay(false);
    }
    updateOverEntityDisplays();
}

ZKUVector2 JVREmotionController::displayPosition() const
{
    ZKUVector2 screen(0.0f, 0.0f);
    if (mGraph)
    {
        // The offset is added in world space along y, before projection, so its size on the screen
        // varies with the view.
        ZKUVector3 const point = mGraph->getHeadBoneTransform().getTranslation() + ZKUVector3(0.0f, kHeadOffset, 0.0f);
        mProjector.getUniScreenPosFromWorldPos(point, screen);
    }
    return screen;
}

void JVREmotionController::updateOverEntityDisplays()
{
    if (mTrustDisplayOn)
    {
        updateTrustDisplay(displayPosition());
    }
}

void JVREmotionController::updateTrustDisplay(ZKUVector2 const& screen)
{
    IZKPropertyVector& parameters = *mTrust.parameters;
    parameters[kJVRTrustBaseline]->get<float>() = *mpTrustBaseline;
    parameters[kJVRTrustValue]->get<float>() = *mpTrust;
    parameters[kJVRTrustEnergy]->get<float>() = *mpEnergy;
    parameters[kJVRTrustScreenX]->get<float>() = screen.x;
    parameters[kJVRTrustScreenY]->get<float>() = screen.y;
    parameters[kJVRTrustPlay]->get<float>() = *mpPlay;
    parameters[kJVRTrustHunger]->get<float>() = *mpHunger;
    parameters[kJVRTrustRest]->get<float>() = *mpRest;
    // Without a play, hunger or rest need the slot keeps its last index, which is 0 until one has
    // been seen.
    if (int const need = jvrEmotionNeedIndex(*mpTopNeed); need >= 0)
    {
        parameters[kJVRTrustTopNeed]->get<int>() = need;
    }
    mGUI.sendAction(kToolWellLayoutName, mTrust.map);
}

// The icon is shown when it turns on, where the animal stands on the screen then, and hidden when
// it turns off.
void JVREmotionController::enableMagicMomentSolicitDisplay(bool on)
{
    // Keeps each show and hide to a single send; a repeated request while the icon is up neither
    // moves nor resends it.
    if (mSolicitDisplayOn == on)
    {
        return;
    }
    mSolicitDisplayOn = on;
    if (!on)
    {
        mGUI.sendAction(kToolWellLayoutName, mSolicitHide.map);
        return;
    }
    ZKUVector2 const screen = displayPosition();
    (*mSolicitShow.parameters)[kJVRSolicitScreenX]->get<float>() = screen.x;
    (*mSolicitShow.parameters)[kJVRSolicitScreenY]->get<float>() = screen.y;
    mGUI.sendAction(kToolWellLayoutName, mSolicitShow.map);
}
