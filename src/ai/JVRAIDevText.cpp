/*
 * Answers the PrintDevText message by projecting the animal's head bone to the screen and printing
 * three lines of its AI state there. The values are read anew from the state machine and variable
 * table at each message, so nothing is cached. Both of them and the screen calculator are held by
 * pointer or reference and must outlive this object, which stays subscribed from construction to
 * destruction.
 */
#include "ai/JVRAIDevText.h"

#include "ai/IJVRBehaviorState.h"
#include "ai/JVRBehaviorStateMachine.h"
#include "ai/JVRPropKeys.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector2.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/render/ZKWorldToScreenCalculator.h"
#include "property/keys/ZKHighLevelBehaviors.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "render/ZKRDevText.h"
#include "render/ZKRDevTextMessage.h"
#include "render/ZKRMsg.h"

JVRAIDevText::JVRAIDevText(IZKUMessageHandler& bus, ZKEntityHandle const& entity,
                           IZKPropertyMap const& variableTable, JVRBehaviorStateMachine const* states,
                           ZKWorldToScreenCalculator const& screen)
    : ZKUListener(bus), mEntity(entity), mVariableTable(variableTable), mpStates(states), mScreen(screen)
{
    bus.subscribeToMessage(ZKRMsg::PrintDevText, this);
}

JVRAIDevText::~JVRAIDevText()
{
    // Undoes the constructor's subscription, which gave the bus a raw pointer to this object.
    getMessageHandler().unsubscribeToMessage(ZKRMsg::PrintDevText, this);
}

void JVRAIDevText::processMessage(ZKUMessage const& message)
{
    IZKEntity const* const animal = mEntity.getConst();
    auto const* const graph =
        animal != nullptr ? animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken)
                          : nullptr;
    // The entity or its behaviour component may be absent; without the component there is no head
    // bone to place the text by.
    if (message.getTypeId() != ZKRMsg::PrintDevText || graph == nullptr || !*graph)
    {
        return;
    }
    ZKUVector2 head;
    mScreen.getUniScreenPosFromWorldPos((*graph)->getHeadBoneTransform().getTranslation(), head);
    // Screen positions run from 0 to 1 with the edges included: x = 1.0 still prints, x = 1.01
    // does not.
    if (head.x < 0.0f || head.x > 1.0f || head.y < 0.0f || head.y > 1.0f)
    {
        return;
    }
    IJVRBehaviorState const* const leaf = mpStates != nullptr ? mpStates->getActiveLeaf() : nullptr;
    auto const* const behavior = mVariableTable.getPropertyPointerConst<ZKHighLevelBehaviors::eHighLevelBehaviors>(
        kCurrentHighLevelBehaviorToken);
    // A missing leaf state or behaviour, or a value without an enum entry, prints as "-".
    ZKUPropertyEnumDesc::EnumValue const* const behaviorName =
        behavior != nullptr
            ? ZKUPropertyTraits<ZKHighLevelBehaviors::eHighLevelBehaviors>::getEnumDesc().findEntryFromEnumValue(*behavior)
            : nullptr;
    ZKString lines[3];
    lines[0].printf("%s %s %s", animal->getName().getStr().c_str(),
                    leaf != nullptr ? leaf->getBehaviorName().getStr().c_str() : "-",
                    behaviorName != nullptr ? behaviorName->name : "-");
    lines[1].printf("Hunger %.2f Play %.2f Rest %.2f", mVariableTable.getFloat(kHungerNeedToken, 0.0f),
                    mVariableTable.getFloat(kPlayNeedToken, 0.0f), mVariableTable.getFloat(kRestNeedToken, 0.0f));
    lines[2].printf("Trust %.2f Energy %.2f", mVariableTable.getFloat(kTrustToken, 0.0f),
                    mVariableTable.getFloat(kEnergyToken, 0.0f));
    // The cast relies on the type test at the top, which let only PrintDevText through.
    ZKRDevText& text = static_cast<ZKRDevTextMessage const&>(message).getDevText();
    for (int line = 0; line < 3; ++line)
    {
        text.printStringAt(lines[line].c_str(), head.x, head.y, 3 - line);
    }
}
