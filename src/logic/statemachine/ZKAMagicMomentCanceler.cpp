/*
 * Runs a sender over the entities of the current setting, pairing one cancel message with an
 * animal test that decides who is told.
 */
#include "logic/statemachine/ZKAMagicMomentCanceler.h"

#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessage.h"
#include "entity/IZKEntityMgr.h"
#include "entity/ZKIsAnimalOperator.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "logic/rules/ZKConditionalTargetedEntityMessageSender.h"

void ZKAMagicMomentCanceler::cancelAnyActiveMagicMoment()
{
    // Looked up on each call rather than kept, so a cancel follows a change of setting.
    IZKSetting const* const setting = mSettingManager.getSetting();
    IZKEntityMgr* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    if (entities == nullptr)
    {
        return;
    }
    ZKUMessage const cancelled(ZKAMsg::MagicMomentCancelled);
    ZKIsAnimalOperator isAnimal;
    ZKConditionalTargetedEntityMessageSender sender(mMessageHandler, cancelled, isAnimal);
    entities->operateOnEntities(sender);
}
