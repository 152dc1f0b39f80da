#pragma once
#include "core/message/ZKUListener.h"
#include "property/value/IZKPropertyMap.h"

class IZKDataSourceContainer;

// Turns the challenge data's score and progress requests into messages of the types they name,
// weighing game-state variables, and bundles the dirt-removal reports of a frame into one
// "EntityDirtAmountUpdate" sent at the next update.
class ZKAChallengeScoreMediator final : public ZKUListener
{
public:
    ZKAChallengeScoreMediator(IZKUMessageHandler& messageHandler, IZKDataSourceContainer const& dataSources);

    // Sends the dirt reports gathered since the last update, if any.
    void update();
    void processMessage(ZKUMessage const& message) override;

private:
    void handleUpdateSpecialChallengeScore(IZKPropertyMap const& request);
    void handleUpdateChallengeProgress(IZKPropertyMap const& request);
    void handleDirtRemoved(IZKPropertyMap const& report);
    // The element's variable times its multiplier; 0 without a tracker or variable.
    float calculateAmountForElement(IZKPropertyMap const& element) const;
    void updateChallenge(unsigned int type, ZKPropertyKey const& key, float value);

    IZKDataSourceContainer const& mDataSources;
    ZKURefCountedPtr<IZKPropertyMap> mDirtData;
    float mPctDirty = 0.0f;
    float mPercentDirtRemoved = 0.0f;
    bool mDirtPending = false;
};
