#pragma once
#include "entity/IZKEntityOperator.h"

class IZKUMessageHandler;

// Asks every building point it meets to place its item ("PlaceBuildItem"); the slot keeps an item
// it holds and otherwise receives its remembered or default item.
class QXPlaceDefaultItemEntityOperator : public IZKEntityOperator
{
public:
    explicit QXPlaceDefaultItemEntityOperator(IZKUMessageHandler& bus) : mBus(bus) {}

    // Always true: the walk goes on.
    bool operateOnEnt(IZKEntity& entity) override;

private:
    IZKUMessageHandler& mBus;
};
