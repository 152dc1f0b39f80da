#pragma once
#include "logic/rules/IZKAction.h"
#include "logic/rules/ZKPerceptionInfoSlot.h"

// Gives the record in its slot a fresh random number from 0 to 1 (both included), drawn from the
// program's shared runtime generator, or -1 with "ResetValue". Does nothing on an empty slot.
class ZKSetPerceptionInfoRandomNumberAction final : public IZKAction
{
public:
    explicit ZKSetPerceptionInfoRandomNumberAction(ZKURefCountedConstPtr<IZKPropertyMap> description);

    void execute() override;

private:
    ZKPerceptionInfoSlot mSlot;
    bool mReset;
};
