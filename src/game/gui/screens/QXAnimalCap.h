#pragma once
#include "core/message/ZKUListener.h"

class IZKInstanceDataManager;
class IZKPropertyMapOperator;
class ZKStringToken;

// How many more animals of a family the player may own. Every animal in the saved instance data
// counts except star animals and the viewing pen's editing subject; the count is taken afresh on
// each call.
class QXAnimalCap final : public ZKUListener
{
public:
    static constexpr int kCap = 29;
    static constexpr int kDeveloperCap = 50;

    QXAnimalCap(IZKUMessageHandler& bus, IZKInstanceDataManager& instances);

    // Developer mode, once on, stays on.
    void processMessage(ZKUMessage const& message) override;
    // Negative when the family holds more than the cap.
    int getRemaining(ZKStringToken const& family) const;
    bool isFull(ZKStringToken const& family) const { return getRemaining(family) <= 0; }
    void operateOnNonViewingPenInstances(IZKPropertyMapOperator& op) const;

private:
    IZKInstanceDataManager& mInstances;
    bool mDeveloperMode = false;
};
