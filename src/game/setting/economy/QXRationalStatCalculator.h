#pragma once
#include "game/setting/economy/IQXStatCalculator.h"

#include <memory>

// "numerator/denominator", each part written by a calculator it owns.
class QXRationalStatCalculator final : public IQXStatCalculator
{
public:
    // Takes ownership of both; neither may be null.
    QXRationalStatCalculator(IQXStatCalculator* numerator, IQXStatCalculator* denominator)
        : mNumerator(numerator), mDenominator(denominator)
    {
    }

    void outputStatText(ZKString& text) override;

private:
    std::unique_ptr<IQXStatCalculator> mNumerator;
    std::unique_ptr<IQXStatCalculator> mDenominator;
};
