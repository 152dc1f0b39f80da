#pragma once
#include "core/message/ZKUListener.h"

class IZKGUILayout;
class IZKGUIManager;
class QXGUIRankUpdater;

// Keeps the tool-well panel's heart meter and token count current: every award while the panel is
// open, and its opening, asks for one "UpdateExhibitRankUI", queued for the next dispatch, so that
// the awards of a frame make one update. While one is pending, requests are dropped.
class QXGUIExhibitRankListener final : public ZKUListener
{
public:
    QXGUIExhibitRankListener(IZKUMessageHandler& bus, IZKGUIManager& gui, QXGUIRankUpdater& ranks);

    void processMessage(ZKUMessage const& message) override;

private:
    void requestUpdate();

    IZKGUILayout* mpPanel;
    QXGUIRankUpdater& mRanks;
    bool mUpdatePending = false;
};
