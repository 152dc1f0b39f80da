/*
 * Listens for terrain warnings addressed to one animal and answers each with an attention event
 * sent back to the same animal over the same bus. All the work happens while the message is
 * handled, so the per-frame update has nothing to do.
 */
#include "ai/JVREnvironmentalResponseController.h"

#include "ai/JVRAIReport.h"
#include "ai/JVRAllocBuckets.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "property/keys/ZKAttentionEventTypes.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

JVREnvironmentalResponseController::JVREnvironmentalResponseController(ZKEntityHandle const& entity,
                                                                       IZKUMessageHandler& handler,
                                                                       ISALReportWriter* reports)
    : ZKUListener(handler), mEntity(entity), mHandler(handler), mpReports(reports)
{
    // Targeted by the animal's GUID, so warnings meant for other animals do not arrive here.
    handler.subscribeToTargetedMessage(mEntity.getGUID(), ZKUMsg::ApproachingTerrtainVertDown, this);
    handler.subscribeToTargetedMessage(mEntity.getGUID(), ZKUMsg::ApproachingTerrtainVertUp, this);
}

void JVREnvironmentalResponseController::processMessage(ZKUMessage const& message)
{
    // Both directions are treated alike, and the event does not say which of them came.
    if (message.getTypeId() == ZKUMsg::ApproachingTerrtainVertDown ||
        message.getTypeId() == ZKUMsg::ApproachingTerrtainVertUp)
    {
        handleTerrainChange();
    }
}

void JVREnvironmentalResponseController::handleTerrainChange()
{
    // Written before the map is made, so the line appears even when no event can be sent.
    jvrReportAI(mpReports, mEntity, "terrain change ahead");
    ZKURefCountedPtr<IZKPropertyMap> const event = ZKPropertyMapFactory().createPropertyMap(JVRAllocBuckets::kAI);
    if (!event)
    {
        return;
    }
    event->setProperty(kInitiatorToken, mEntity, kAllocBucketGeneral);
    event->setProperty(kAttentionEventTypeToken, static_cast<int>(ZKAttentionEventTypes::kUpcomingTerrainChange),
                       kAllocBucketGeneral);
    mHandler.dispatchTargetedMessage(mEntity.getGUID(), ZKPropertyMapMessage(ZKAMsg::AttentionEventGenerated, event));
}
