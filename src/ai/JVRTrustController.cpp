/*
 * Keeps an animal's trust between 0 and 1, lets it drift around a baseline, and mirrors it to the
 * behavior graph as a number and a level from 0 to 2. Messages set or shift trust, its drift rates
 * or its baseline, while a slower timer recomputes the baseline from the animal's hearts. Trust
 * and baseline live in the variable table and are reached through mDrift. Changes made here go
 * through setTrust(), which clamps them and announces reaching or leaving the maximum; update()
 * then derives the level.
 */
#include "ai/JVRTrustController.h"

#include "ai/JVRAIReport.h"
#include "ai/JVRMessageValue.h"
#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "ai/JVRVariableTable.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUFloatMessage.h"
#include "core/message/ZKUSetSoundPropertyForEntityMessage.h"
#include "core/platform/ISALReportWriter.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"

#include <algorithm>

namespace
{
char const* const kJVRTrustEmoteSwitch[] = {"Fearful", "Curious", "Playful"};

// When the table yields no variable, the controller works on a float of its own instead, so mDrift
// has something to refer to, though the table does not show that value. Trust and baseline need
// separate floats, or they would overwrite each other.
float* jvrTrustBind(IZKPropertyMap& table, ZKPropertyKey const& key, IZKErrorHandler& errors, float& detached)
{
    float* const own = JVRVariableTable::bindOwnVariable(table, key, 0.0f, errors, "trust");
    return own != nullptr ? own : &detached;
}
} // namespace

// tuning() reads mVariableTable while mDrift is being built, so that member must be initialized
// first. The clamps fix the signs of the rates: a down rate of -0.05 stays, while 0.05 becomes 0.
JVRTrustController::JVRTrustController(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity,
                                       IZKPropertyMap& variableTable, ZKURefCountedPtr<IZKBehaviorComponent> graph,
                                       IZKUTimekeeper const& time, IZKErrorHandler& errors,
                                       ISALReportWriter* reports)
    : ZKController(bus, id), mBus(bus), mEntity(entity), mGUID(entity.getGUID()), mGraph(std::move(graph)),
      mVariableTable(variableTable), mTime(time), mpReports(reports),
      mDrift(*jvrTrustBind(variableTable, kTrustToken, errors, mDetached[0]),
             *jvrTrustBind(variableTable, kTrustBaselineToken, errors, mDetached[1]),
             std::max(0.0f, tuning(ktrustDeltaPerSecUpToken, 0.0f)),
             std::min(0.0f, tuning(ktrustDeltaPerSecDownToken, 0.0f)))
{
    IZKEntity const* const animal = mEntity.getConst();
    unsigned int const personality = animal != nullptr ? animal->getUnsignedInt(kPersonalityTrustToken, 0u) : 0u;
    // A value above 2 can only come from an animal that resolved, since a missing one gives 0;
    // that is why the pointer is used below without a test.
    if (personality > 2)
    {
        ZKString text;
        text.printf("AI %s: \"PersonalityTrust\" %u is not 0, 1 or 2; its trust baseline stays",
                    animal->getName().getStr().c_str(), personality);
        errors.report(text.c_str());
    }
    for (unsigned int const type :
         {JVRMsg::AdjustEntityTrust, JVRMsg::SetEntityTrust, JVRMsg::SetEntityTrustDelta, JVRMsg::ResetEntityTrustDelta,
          JVRMsg::SetEntityTrustToBaseline, JVRMsg::SetEntityTrustBaselineOverride,
          JVRMsg::ResetEntityTrustBaselineOverride, JVRMsg::LockEntityTrust, JVRMsg::UnlockEntityTrust})
    {
        bus.subscribeToTargetedMessage(mGUID, type, &getListener());
    }
    bus.subscribeToMessage(ZKAMsg::SettingActivated, &getListener());
    bus.subscribeToMessage(JVRMsg::AdjustEntityTrustCheat, &getListener());
}

// The bounds are inclusive: trust exactly on a threshold still belongs to the lower level.
int JVRTrustController::levelOf(float trust)
{
    return trust <= kFearfulTrustThreshold ? 0 : trust <= kCuriousTrustThreshold ? 1 : 2;
}

float JVRTrustController::tuning(ZKPropertyKey const& key, float fallback) const
{
    return static_cast<IZKPropertyMap const&>(mVariableTable).getFloat(key, fallback);
}

void JVRTrustController::update()
{
    if (!mLocked && mDrift.drift(mTime.getFrameDeltaInSeconds()))
    {
        setTrust(mDrift.baseline());
    }
    updateTrustLevelInHavok();
    mLongTermTimer -= mTime.getFrameDeltaInSeconds();
    if (mLongTermTimer <= 0.0f)
    {
        // The timer runs on under a lock. A period that ends while locked is skipped, and the next
        // adjustment waits for another full one.
        if (!mLocked)
        {
            adjustLongTermTrustBasedOnHearts(false);
        }
        mLongTermTimer = kLongTermPeriod;
    }
}

void JVRTrustController::updateTrustLevelInHavok()
{
    int previous = mLastLevel;
    if (mGraph)
    {
        mGraph->setVariableValue(mTrustVariable, mDrift.value());
        mGraph->getVariableValueInt(mLevelVariable, previous);
    }
    // The level read from the graph may lie outside the range, so it is clamped before the
    // comparison. A jump from 0 to 2 sends one "TrustUp", not two.
    previous = std::clamp(previous, 0, 2);
    int const level = levelOf(mDrift.value());
    mLastLevel = level;
    if (level == previous)
    {
        return;
    }
    mBus.dispatchTargetedMessage(
        mGUID, ZKUSetSoundPropertyForEntityMessage(ZKStringToken("Animal_Emote"),
                                                   ZKStringToken(kJVRTrustEmoteSwitch[level]), 0.0f));
    if (mGraph)
    {
        mGraph->setVariableValueInt(mLevelVariable, level);
        mGraph->addEvent(ZKStringToken(level > previous ? "TrustUp" : "TrustDown"));
    }
    ZKString text;
    text.printf("trust level %d (%s)", level, kJVRTrustEmoteSwitch[level]);
    report(text.c_str());
}

void JVRTrustController::setTrust(float value)
{
    float& trust = mDrift.value();
    trust = std::clamp(value, 0.0f, 1.0f);
    // Comparing with exactly 1 works because the clamp yields that very value. From 0.9, adding
    // 0.3 gives 1.2, stored as 1, and sends true; further raises send nothing, and a set to 0.95
    // sends false.
    bool const atMaximum = trust == 1.0f;
    if (atMaximum != mAtMaximum)
    {
        mAtMaximum = atMaximum;
        mBus.dispatchMessage(ZKUBoolMessage(JVRMsg::AtMaxTrust, atMaximum));
    }
}

float JVRTrustController::getPersonalityTrust() const
{
    IZKEntity const* const animal = mEntity.getConst();
    switch (animal != nullptr ? animal->getUnsignedInt(kPersonalityTrustToken, 0u) : 0u)
    {
    case 0:
        return tuning(ktrustBaselineLowToken, 0.0f);
    case 1:
        return tuning(ktrustBaselineMediumToken, 0.0f);
    case 2:
        return tuning(ktrustBaselineHighToken, 0.0f);
    default:
        // An unknown personality returns the current baseline, so taking it as the new one changes
        // nothing.
        return mDrift.getBaseline();
    }
}

// With the default thresholds, 9 hearts give the personality baseline, 10 to 29 the neutral one
// and 30 or more the happy one. The last two only raise it: a personality of 0.3 becomes 0.5 at 12
// hearts, while 0.7 stays. Trust itself is set only when initial is true; otherwise it is left to
// drift.
void JVRTrustController::adjustLongTermTrustBasedOnHearts(bool initial)
{
    IZKEntity const* const animal = mEntity.getConst();
    float const personality = getPersonalityTrust();
    float const hearts = animal != nullptr ? static_cast<float>(animal->getUnsignedInt(kHeartsTotalToken, 0u)) : 0.0f;
    float& baseline = mDrift.baseline();
    if (hearts < tuning(kscaredHeartsThresholdToken, 10.0f))
    {
        baseline = personality;
        if (initial)
        {
            setTrust(personality);
        }
    }
    else if (hearts < tuning(khappyHeartsThresholdToken, 30.0f))
    {
        baseline = std::max(personality, tuning(ktrustBaselineNeutralToken, 0.5f));
        if (initial)
        {
            setTrust(tuning(kstartTrustNeutralToken, 0.0f));
        }
    }
    else
    {
        baseline = std::max(personality, tuning(ktrustBaselineHappyToken, 0.9f));
        if (initial)
        {
            setTrust(tuning(kstartTrustHappyToken, 1.0f));
        }
    }
}

// A value that cannot be read counts as no change: an adjustment adds 0, and a set or an override
// reuses the current number. The lock holds back the first two types but not the baseline
// override.
void JVRTrustController::processValueMessage(unsigned int type, IZKPropertyMap const& map)
{
    float const* const value = JVRMessageValue::read(map, mVariableTable);
    if (type == JVRMsg::AdjustEntityTrust && !mLocked)
    {
        setTrust(mDrift.value() + (value != nullptr ? *value : 0.0f));
    }
    else if (type == JVRMsg::SetEntityTrust && !mLocked)
    {
        setTrust(value != nullptr ? *value : mDrift.value());
    }
    else if (type == JVRMsg::SetEntityTrustBaselineOverride)
    {
        mDrift.overrideBaseline(value != nullptr ? *value : mDrift.baseline());
    }
}

void JVRTrustController::processDeltaMessage(IZKPropertyMap const& map)
{
    // The property holds the key of a variable, not a number. A message may carry just one of the
    // two keys, and the other rate then stays as it is.
    if (map.getPropertyPointerConst<ZKPropertyKey>(kVarValueUpToken) != nullptr)
    {
        float const* const up = JVRMessageValue::readNamed(map, kVarValueUpToken, mVariableTable);
        mDrift.setUpRate(std::max(0.0f, up != nullptr ? *up : mDrift.getUpRate()));
    }
    if (map.getPropertyPointerConst<ZKPropertyKey>(kVarValueDownToken) != nullptr)
    {
        float const* const down = JVRMessageValue::readNamed(map, kVarValueDownToken, mVariableTable);
        mDrift.setDownRate(std::min(0.0f, down != nullptr ? *down : mDrift.getDownRate()));
    }
}

void JVRTrustController::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == JVRMsg::AdjustEntityTrust || type == JVRMsg::SetEntityTrust ||
        type == JVRMsg::SetEntityTrustBaselineOverride)
    {
        if (IZKPropertyMap const* const map = JVRMessageValue::mapOf(message))
        {
            processValueMessage(type, *map);
        }
    }
    else if (type == JVRMsg::SetEntityTrustDelta)
    {
        if (IZKPropertyMap const* const map = JVRMessageValue::mapOf(message))
        {
            processDeltaMessage(*map);
        }
    }
    else if (type == JVRMsg::ResetEntityTrustDelta)
    {
        // These clamps match the constructor's and have to change with them, or a reset would give
        // other rates than a fresh start.
        mDrift.setUpRate(std::max(0.0f, tuning(ktrustDeltaPerSecUpToken, 0.0f)));
        mDrift.setDownRate(std::min(0.0f, tuning(ktrustDeltaPerSecDownToken, 0.0f)));
    }
    else if (type == JVRMsg::SetEntityTrustToBaseline)
    {
        setTrust(mDrift.baseline());
    }
    else if (type == JVRMsg::ResetEntityTrustBaselineOverride)
    {
        mDrift.restoreBaseline();
    }
    else if (type == JVRMsg::LockEntityTrust || type == JVRMsg::UnlockEntityTrust)
    {
        mLocked = type == JVRMsg::LockEntityTrust;
    }
    else if (type == ZKAMsg::SettingActivated)
    {
        adjustLongTermTrustBasedOnHearts(true);
    }
    else if (type == JVRMsg::AdjustEntityTrustCheat)
    {
        if (auto const* const amount = dynamic_cast<ZKUFloatMessage const*>(&message))
        {
            setTrust(mDrift.value() + amount->getValue());
        }
    }
}

void JVRTrustController::report(char const* what) const
{
    jvrReportAI(mpReports, mEntity, what);
}
