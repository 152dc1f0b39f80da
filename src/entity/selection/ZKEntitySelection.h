#pragma once
#include "entity/selection/IZKEntitySelection.h"

// The entity's GUID and the number of requests the selection stands for (one when made).
class ZKEntitySelection : public IZKEntitySelection
{
public:
    explicit ZKEntitySelection(unsigned int guid) : mGUID(guid) {}

    bool isAssociatedWithEntity(unsigned int guid) const override { return guid == mGUID; }
    void incrementSelections() override { ++mSelections; }
    void decrementSelections() override { --mSelections; }
    bool hasSelections() const override { return mSelections > 0; }

    unsigned int getGUID() const { return mGUID; }
    int getSelections() const { return mSelections; }

private:
    unsigned int mGUID;
    int mSelections = 1;
};
