/*
 * Moves an animal's energy toward a baseline each frame and tells the behaviour graph about the
 * value and its level. Energy and baseline live in the variable table, and mDrift works on them by
 * reference. Messages adjust the value, the rates or the baseline, and can tie the baseline to a
 * need. A lock halts the drift and the ordinary adjust and set messages, but not the level update.
 */
#include "ai/JVREnergyController.h"

#include "ai/JVRAIReport.h"
#include "ai/JVRMessageValue.h"
#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "ai/JVRVariableTable.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUFloatMessage.h"
#include "core/platform/ISALReportWriter.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"

#include <algorithm>

namespace
{
// Their addresses are kept by the controller when the table lacks a key, so they must have static
// storage.
float const kJVREnergyZero = 0.0f;
ZKNeedTypeEnum::eNeedTypeEnum const kJVREnergyNoNeed = ZKNeedTypeEnum::kNone;

float* jvrEnergyBind(IZKPropertyMap& table, ZKPropertyKey const& key, IZKErrorHandler& errors, float& detached)
{
    float* const own = JVRVariableTable::bindOwnVariable(table, key, 0.0f, errors, "energy");
    // mDrift needs a real float to refer to, so a variable that could not be bound falls back to
    // the controller's own detached one. Energy then still drifts, but the table doesn't show it.
    return own != nullptr ? own : &detached;
}

template <class T> T const* jvrEnergyRead(IZKPropertyMap const& table, ZKPropertyKey const& key, T const& fallback)
{
    T const* const found = table.getPropertyPointerConst<T>(key);
    return found != nullptr ? found : &fallback;
}

float jvrEnergyClamp(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}
} // namespace

// tuning() reads mVariableTable while mDrift is being built, and members are initialised in
// declaration order, so the table reference has to be declared ahead of mDrift. The table must
// also outlive the controller.
JVREnergyController::JVREnergyController(IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity,
                                         IZKPropertyMap& variableTable, ZKURefCountedPtr<IZKBehaviorComponent> graph,
                                         IZKUTimekeeper const& time, IZKErrorHandler& errors,
                                         ISALReportWriter* reports)
    : ZKController(bus, id), mBus(bus), mEntity(entity), mGraph(std::move(graph)), mVariableTable(variableTable),
      mTime(time), mpReports(reports),
      mDrift(*jvrEnergyBind(variableTable, kEnergyToken, errors, mDetached[0]),
             *jvrEnergyBind(variableTable, kEnergyBaselineToken, errors, mDetached[1]),
             tuning(kenergyDeltaPerSecUpToken), tuning(kenergyDeltaPerSecDownToken)),
      mpHunger(jvrEnergyRead(variableTable, kHungerNeedToken, kJVREnergyZero)),
      mpPlay(jvrEnergyRead(variableTable, kPlayNeedToken, kJVREnergyZero)),
      mpTopNeed(jvrEnergyRead(variableTable, kTopNeedToken, kJVREnergyNoNeed))
{
    for (unsigned int const type :
         {JVRMsg::AdjustEntityEnergy, JVRMsg::SetEntityEnergy, JVRMsg::SetEntityEnergyDelta,
          JVRMsg::ResetEntityEnergyDelta, JVRMsg::SetEntityEnergyToBaseline, JVRMsg::SetEntityEnergyBaselineOverride,
          JVRMsg::ResetEntityEnergyBaselineOverride, JVRMsg::LockEntityEnergy, JVRMsg::UnlockEntityEnergy,
          JVRMsg::LockEnergyBaselineToNeed})
    {
        bus.subscribeToTargetedMessage(entity.getGUID(), type, &getListener());
    }
    // These two are broadcasts, unlike the messages above, which are addressed to this animal.
    bus.subscribeToMessage(ZKAMsg::SettingActivated, &getListener());
    bus.subscribeToMessage(JVRMsg::AdjustEntityEnergyCheat, &getListener());
}

float JVREnergyController::tuning(ZKPropertyKey const& key) const
{
    // A const method doesn't make the object behind a reference member const, so the cast is what
    // selects the const lookup. A missing rate counts as 0.
    return static_cast<IZKPropertyMap const&>(mVariableTable).getFloat(key, 0.0f);
}

void JVREnergyController::update()
{
    // The drift runs first so that the graph gets this frame's energy and level.
    updateEnergy();
    updateEnergyLevelInHavok();
}

void JVREnergyController::updateEnergy()
{
    if (mLocked)
    {
        return;
    }
    // While tied to a need, the baseline is copied afresh each frame and follows it. Only hunger
    // and play are followed; any other source leaves the baseline as it stands.
    if (mBaselineSource == ZKNeedTypeEnum::kHunger)
    {
        mDrift.baseline() = *mpHunger;
    }
    else if (mBaselineSource == ZKNeedTypeEnum::kPlay)
    {
        mDrift.baseline() = *mpPlay;
    }
    // When drift() returns true the value is set to exactly the baseline.
    if (mDrift.drift(mTime.getFrameDeltaInSeconds()))
    {
        mDrift.value() = mDrift.baseline();
    }
}

void JVREnergyController::updateEnergyLevelInHavok()
{
    // The graph's own level variable, when there is a graph, is what the new level is compared
    // with; without one, the level of the last frame serves.
    int previous = mLastLevel;
    if (mGraph)
    {
        mGraph->setVariableValue(mEnergyVariable, mDrift.value());
        mGraph->getVariableValueInt(mLevelVariable, previous);
    }
    int const level = levelOf(mDrift.value());
    mLastLevel = level;
    // The event and the report go out only on a change. From level 1 to 2 the graph gets 2 and
    // "EnergyUp", and the report reads "energy level 2"; while the level stays at 2, nothing more
    // is sent.
    if (level == previous)
    {
        return;
    }
    if (mGraph)
    {
        mGraph->setVariableValueInt(mLevelVariable, level);
        mGraph->addEvent(ZKStringToken(level > previous ? "EnergyUp" : "EnergyDown"));
    }
    ZKString text;
    text.printf("energy level %d", level);
    report(text.c_str());
}

void JVREnergyController::processValueMessage(unsigned int type, IZKPropertyMap const& map)
{
    // Null when no value can be read. An adjustment then adds 0, a set keeps the current energy,
    // and an override uses the current baseline.
    float const* const value = JVRMessageValue::read(map, mVariableTable);
    if (type == JVRMsg::AdjustEntityEnergy && !mLocked)
    {
        // Energy stays within 0 and 1: 0.9 plus 0.3 ends at 1.
        mDrift.value() = jvrEnergyClamp(mDrift.value() + (value != nullptr ? *value : 0.0f));
    }
    else if (type == JVRMsg::SetEntityEnergy && !mLocked)
    {
        mDrift.value() = jvrEnergyClamp(value != nullptr ? *value : mDrift.value());
    }
    else if (type == JVRMsg::SetEntityEnergyBaselineOverride)
    {
        // Allowed while locked, since the lock covers the value rather than the baseline; the
        // drift toward it starts after unlocking.
        mDrift.overrideBaseline(value != nullptr ? *value : mDrift.baseline());
    }
}

void JVREnergyController::processDeltaMessage(IZKPropertyMap const& map)
{
    // Each direction is changed only if the message names a variable for it, so one rate can be
    // set alone. A named value that can't be read leaves the current rate.
    if (map.getPropertyPointerConst<ZKPropertyKey>(kVarValueUpToken) != nullptr)
    {
        float const* const up = JVRMessageValue::readNamed(map, kVarValueUpToken, mVariableTable);
        mDrift.setUpRate(up != nullptr ? *up : mDrift.getUpRate());
    }
    if (map.getPropertyPointerConst<ZKPropertyKey>(kVarValueDownToken) != nullptr)
    {
        float const* const down = JVRMessageValue::readNamed(map, kVarValueDownToken, mVariableTable);
        mDrift.setDownRate(down != nullptr ? *down : mDrift.getDownRate());
    }
}

void JVREnergyController::lockBaselineToNeed(IZKPropertyMap const& map)
{
    // The top need is copied now, so the baseline stays tied to that need even if another becomes
    // the top one later.
    mBaselineSource = map.getBool(kUseTopNeedToken, false)
                          ? *mpTopNeed
                          : map.getPropertyConst<ZKNeedTypeEnum::eNeedTypeEnum>(kNeedToTestToken, ZKNeedTypeEnum::kNone);
    if (mBaselineSource == ZKNeedTypeEnum::kNone)
    {
        mDrift.restoreBaseline();
    }
    else
    {
        // Saved here, before the next unlocked update() starts overwriting the baseline with the
        // need.
        mDrift.saveBaseline();
    }
}

void JVREnergyController::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    IZKPropertyMap const* const map = JVRMessageValue::mapOf(message);
    if (type == JVRMsg::AdjustEntityEnergy || type == JVRMsg::SetEntityEnergy ||
        type == JVRMsg::SetEntityEnergyBaselineOverride)
    {
        if (map != nullptr)
        {
            processValueMessage(type, *map);
        }
    }
    else if (type == JVRMsg::SetEntityEnergyDelta)
    {
        if (map != nullptr)
        {
            processDeltaMessage(*map);
        }
    }
    else if (type == JVRMsg::LockEnergyBaselineToNeed)
    {
        if (map != nullptr)
        {
            lockBaselineToNeed(*map);
        }
    }
    else if (type == JVRMsg::ResetEntityEnergyDelta)
    {
        // Read from the table again rather than from a stored copy, so the rates return to
        // whatever the table holds now.
        mDrift.setUpRate(tuning(kenergyDeltaPerSecUpToken));
        mDrift.setDownRate(tuning(kenergyDeltaPerSecDownToken));
    }
    else if (type == JVRMsg::SetEntityEnergyToBaseline)
    {
        mDrift.value() = mDrift.baseline();
    }
    else if (type == JVRMsg::ResetEntityEnergyBaselineOverride)
    {
        mDrift.restoreBaseline();
    }
    else if (type == JVRMsg::LockEntityEnergy || type == JVRMsg::UnlockEntityEnergy)
    {
        // One assignment serves both messages: lock gives true, unlock false.
        mLocked = type == JVRMsg::LockEntityEnergy;
    }
    else if (type == ZKAMsg::SettingActivated)
    {
        mDrift.baseline() = kHalf;
    }
    else if (type == JVRMsg::AdjustEntityEnergyCheat)
    {
        // Takes its amount straight from a float message rather than a map, and applies even while
        // energy is locked.
        if (auto const* const amount = dynamic_cast<ZKUFloatMessage const*>(&message))
        {
            mDrift.value() = jvrEnergyClamp(mDrift.value() + amount->getValue());
        }
    }
}

void JVREnergyController::report(char const* what) const
{
    jvrReportAI(mpReports, mEntity, what);
}
