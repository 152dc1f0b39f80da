#pragma once

// The random source handed to controllers, comparisons and managers.
class IZKURandom
{
public:
    virtual ~IZKURandom() = default;
    // 0 to 32767.
    virtual int getRandomInteger() const = 0;
    // 0.0 to 1.0, both ends included.
    virtual float getRandomFloat() const = 0;
    // From a up to b - 1; a itself when b does not exceed a.
    virtual int getRandomInteger(int a, int b) const = 0;
    // From a to b, both ends included.
    virtual float getRandomFloat(float a, float b) const = 0;
    // An index below n; 0, without drawing, when n is below 2.
    virtual int chooseIndex(unsigned long n) const = 0;
};
