#pragma once
#include "core/string/ZKString.h"
#include "game/setting/economy/IQXStatCalculator.h"

// A number fixed when the calculator is made.
class QXConstantStatCalculator final : public IQXStatCalculator
{
public:
    explicit QXConstantStatCalculator(int value) : mValue(value) {}

    void outputStatText(ZKString& text) override { text.printf("%d", mValue); }

private:
    int mValue;
};
