#pragma once
#include "core/string/ZKStringToken.h"
#include "game/setting/economy/IQXStat.h"
#include "game/setting/economy/IQXStatCalculator.h"

#include <memory>

// A text id and the calculator that writes its value; owns the calculator when given a pointer.
class QXStat final : public IQXStat
{
public:
    QXStat(ZKStringToken const& locID, IQXStatCalculator& calculator) : mLocID(locID), mCalculator(calculator) {}
    // Takes ownership; calculator must not be null.
    QXStat(ZKStringToken const& locID, IQXStatCalculator* calculator)
        : mLocID(locID), mCalculator(*calculator), mOwned(calculator)
    {
    }

    void outputStatText(ZKString& text) override { mCalculator.outputStatText(text); }
    ZKStringToken const& getLocID() const override { return mLocID; }

private:
    ZKStringToken mLocID;
    IQXStatCalculator& mCalculator;
    std::unique_ptr<IQXStatCalculator> mOwned;
};
