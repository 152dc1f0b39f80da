/*
 * Turns elapsed time and incoming messages into calls on a symptom manager. The update path asks
 * for a symptom when the interval has passed, while processMessage picks the call by message type
 * and answers two of the types with a count of symptoms given. The manager is held by reference
 * and must outlive the controller.
 */
#include "entity/gameplay/ZKASymptomGeneratorController.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUIntMessage.h"
#include "entity/gameplay/ZKASymptomManager.h"

ZKASymptomGeneratorController::ZKASymptomGeneratorController(IZKUMessageHandler& handler,
                                                             ZKASymptomManager& symptoms,
                                                             ZKRandomTimeInterval const& interval,
                                                             ZKEntityHandle const& animal)
    : ZKController(handler, animal.getGUID()), mHandler(handler), mSymptoms(symptoms), mInterval(interval),
      mAnimal(animal)
{
    for (unsigned int type : {ZKAMsg::TestGiveSymptom, ZKAMsg::GiveMaxMinorSymptoms, ZKAMsg::ClearAllSymptoms,
                              ZKAMsg::GenerateMajorSymptomWhenFullyHealthy, ZKAMsg::DisableSymptomManager,
                              ZKAMsg::EnableSymptomManager})
    {
        handler.subscribeToMessage(type, &getListener());
    }
    // Targeted by id, which the base constructor has already set to the animal's GUID, so a cure
    // reaches this animal alone.
    handler.subscribeToTargetedMessage(getId(), ZKAMsg::CureAMinorSymptom, &getListener());
}

ZKASymptomGeneratorController::~ZKASymptomGeneratorController()
{
    // Id, type and listener must be the same as in the constructor's subscription.
    mHandler.unsubscribeToTargetedMessage(getId(), ZKAMsg::CureAMinorSymptom, &getListener());
}

void ZKASymptomGeneratorController::update()
{
    // One call asks for at most one symptom, however much time has gone by.
    if (mInterval.intervalHasPassedSinceLastCheck())
    {
        mSymptoms.generateSymptom();
    }
}

void ZKASymptomGeneratorController::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::TestGiveSymptom)
    {
        // Leaves the interval untouched, so the timed symptom still comes when it is due.
        mSymptoms.generateSymptom();
    }
    else if (type == ZKAMsg::GiveMaxMinorSymptoms)
    {
        // The manager's own count is passed on, converted to the int that the message takes.
        int const given = static_cast<int>(mSymptoms.giveMaxMinorSymptoms());
        mHandler.dispatchMessage(ZKUIntMessage(ZKAMsg::EntityGivenSymptoms, given));
    }
    else if (type == ZKAMsg::ClearAllSymptoms)
    {
        mSymptoms.clearAllSymptoms();
    }
    else if (type == ZKAMsg::GenerateMajorSymptomWhenFullyHealthy)
    {
        mSymptoms.setHealWhenCured();
        // The count here is a fixed 1, not a result taken from the manager.
        mHandler.dispatchMessage(ZKUIntMessage(ZKAMsg::EntityGivenSymptoms, 1));
    }
    else if (type == ZKAMsg::DisableSymptomManager || type == ZKAMsg::EnableSymptomManager)
    {
        // The comparison supplies the flag: true for the disable message, false for the enable
        // one.
        mSymptoms.setDisabled(type == ZKAMsg::DisableSymptomManager);
    }
    else if (type == ZKAMsg::CureAMinorSymptom)
    {
        mSymptoms.cureAMinorSymptom();
    }
}
