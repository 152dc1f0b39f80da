/*
 * Mirrors an entity's high-level behaviour into two variables of its variable table. The
 * constructor binds both variables and then subscribes to two messages targeted at the entity;
 * processMessage writes through the bound pointers, so the table's values must outlive the
 * recorder. New current values go through setCurrent, which also reports changes.
 */
#include "ai/JVRBehaviorRecorder.h"

#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "ai/JVRVariableTable.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/platform/ISALReportWriter.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropertyEnumDesc.h"
#include "property/value/ZKPropertyMapMessage.h"

JVRBehaviorRecorder::JVRBehaviorRecorder(ZKEntityHandle const& entity, IZKPropertyMap& variableTable,
                                         IZKUMessageHandler& bus, IZKErrorHandler& errors,
                                         ISALReportWriter* reports)
    : ZKUListener(0, bus), mEntity(entity), mpReports(reports)
{
    IZKEntity const* const animal = mEntity.getConst();
    mWho = animal != nullptr ? animal->getName() : ZKStringToken("?");
    char const* const who = mWho.getStr().c_str();
    mpLast = JVRVariableTable::bindOwnVariable(variableTable, kLastHighLevelBehaviorToken,
                                               ZKHighLevelBehaviors::eNullBehavior, errors, who);
    mpCurrent = JVRVariableTable::bindOwnVariable(variableTable, kCurrentHighLevelBehaviorToken,
                                                  ZKHighLevelBehaviors::eNullBehavior, errors, who);
    bus.subscribeToTargetedMessage(mEntity.getGUID(), JVRMsg::UpdateHighLevelBehavior, this);
    bus.subscribeToTargetedMessage(mEntity.getGUID(), JVRMsg::ClearHighLevelBehavior, this);
}

void JVRBehaviorRecorder::processMessage(ZKUMessage const& message)
{
    // If either variable is unbound the whole message is dropped, so the pair is not half updated.
    if (mpCurrent == nullptr || mpLast == nullptr)
    {
        return;
    }
    // The current value has to be saved before setCurrent overwrites it. Only a clear fills the
    // last variable: updates to X and then Y, followed by a clear, leave Y as last and
    // eNullBehavior as current, and X is not kept.
    if (message.getTypeId() == JVRMsg::ClearHighLevelBehavior)
    {
        *mpLast = *mpCurrent;
        setCurrent(ZKHighLevelBehaviors::eNullBehavior);
        return;
    }
    if (message.getTypeId() != JVRMsg::UpdateHighLevelBehavior || !message.isPropertyMapMessage())
    {
        return;
    }
    // The cast relies on the isPropertyMapMessage test above. A null map, or one without the key,
    // leaves the current behaviour as it is.
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    ZKHighLevelBehaviors::eHighLevelBehaviors const* const behavior =
        map ? map->getPropertyPointerConst<ZKHighLevelBehaviors::eHighLevelBehaviors>(
                  kNewHighLevelBehaviorToken)
            : nullptr;
    if (behavior != nullptr)
    {
        setCurrent(*behavior);
    }
}

void JVRBehaviorRecorder::setCurrent(ZKHighLevelBehaviors::eHighLevelBehaviors behavior)
{
    // Compared before the store, which would make the two equal. Repeating the same behaviour adds
    // no report line.
    bool const changed = *mpCurrent != behavior;
    *mpCurrent = behavior;
    if (!changed || mpReports == nullptr)
    {
        return;
    }
    ZKUPropertyEnumDesc::EnumValue const* const entry =
        ZKUPropertyTraits<ZKHighLevelBehaviors::eHighLevelBehaviors>::getEnumDesc().findEntryFromEnumValue(
            behavior);
    ZKString line;
    line.printf("AI %s: high-level behaviour %s", mWho.getStr().c_str(),
                entry != nullptr ? entry->name : "?");
    mpReports->addReportLine(line.c_str());
}
