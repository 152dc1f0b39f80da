/*
 * Turns award and screen messages into refreshes of the tool-well panel's heart meter and token
 * count. Awards and the panel's activation only queue a request; the data is sent when that
 * request comes back through processMessage, with mUpdatePending joining the two steps.
 */
#include "game/gui/screens/QXGUIExhibitRankListener.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/screens/QXGUIRankUpdater.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"

namespace
{
constexpr eAllocBucket kAllocBucketRankUpdate = static_cast<eAllocBucket>(13);
} // namespace

QXGUIExhibitRankListener::QXGUIExhibitRankListener(IZKUMessageHandler& bus, IZKGUIManager& gui,
                                                   QXGUIRankUpdater& ranks)
    : ZKUListener(bus), mpPanel(gui.findUILayoutByName(ZKStringToken("ToolWellPanel"))), mRanks(ranks)
{
    for (unsigned int type : {ZKAMsg::EarnedHearts, ZKAMsg::EarnedTokens, QXMessageTypes::ActivateKeeperPromotionDialog,
                              QXMessageTypes::UpdateExhibitRankUI, ZKAMsg::ActivateToolWellScreen})
    {
        bus.subscribeToMessage(type, this);
    }
}

void QXGUIExhibitRankListener::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    // Handled ahead of the open test, since the panel may not be open yet when its activation
    // arrives.
    if (type == ZKAMsg::ActivateToolWellScreen)
    {
        requestUpdate();
        return;
    }
    if (mpPanel == nullptr || !mpPanel->isOpen())
    {
        return;
    }
    if (type == ZKAMsg::EarnedHearts || type == ZKAMsg::EarnedTokens)
    {
        requestUpdate();
    }
    else if (type == QXMessageTypes::UpdateExhibitRankUI)
    {
        // Cleared as the request is served, so that the next award can queue another.
        mUpdatePending = false;
        mRanks.sendCurrentExhibitRank(*mpPanel, QXRankDisplays::kHeartMeter);
        mRanks.sendTokenCount(*mpPanel);
    }
    else if (type == QXMessageTypes::ActivateKeeperPromotionDialog)
    {
        mpPanel->sendCommand("setSkipAnimationFlag", nullptr);
    }
}

void QXGUIExhibitRankListener::requestUpdate()
{
    // Three awards before the next dispatch queue one message: the first sets the flag, the other
    // two return here.
    if (mUpdatePending)
    {
        return;
    }
    mUpdatePending = true;
    getMessageHandler().enqueueMessage(new (kAllocBucketRankUpdate) ZKUMessage(QXMessageTypes::UpdateExhibitRankUI));
}
