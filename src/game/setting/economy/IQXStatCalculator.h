#pragma once

class ZKString;

// Writes one statistic's value as text.
class IQXStatCalculator
{
public:
    virtual ~IQXStatCalculator() = default;
    virtual void outputStatText(ZKString& text) = 0;
};
