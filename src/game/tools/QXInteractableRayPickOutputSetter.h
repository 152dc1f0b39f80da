#pragma once
#include "entity/IZKRayPickOutputFinder.h"
#include "input/IZKAInputHandler.h"

struct ZKRayPickOutput;

// Copies, each update, the first pick under the pointer that the player's operators accept into a
// shared record; with none, and when its mode goes, the record is cleared (no entity). The
// operators are held by reference, so operators added later take part.
class QXInteractableRayPickOutputSetter : public IZKAInputHandler
{
public:
    QXInteractableRayPickOutputSetter(ZKRayPickOutput& output, IZKRayPickOutputFinder const& finder,
                                      IZKRayPickOutputFinder::Operators const& operators)
        : mOutput(output), mFinder(finder), mOperators(operators)
    {
    }

    void activate() override {}
    void deactivate() override;
    void update() override;

private:
    ZKRayPickOutput& mOutput;
    IZKRayPickOutputFinder const& mFinder;
    IZKRayPickOutputFinder::Operators const& mOperators;
};
