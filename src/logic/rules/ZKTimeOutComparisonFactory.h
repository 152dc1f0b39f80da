/*
 * Declares a factory whose timeout comparisons share one timekeeper.
 */
#pragma once
#include "logic/rules/IZKComparisonFactory.h"

class ZKUTimekeeper;

// Builds a timeout of "TimeInMs" (default 0).
class ZKTimeOutComparisonFactory final : public IZKComparisonFactory
{
public:
    explicit ZKTimeOutComparisonFactory(ZKUTimekeeper const& timekeeper) : mTimekeeper(timekeeper) {}

    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    // Handed on by reference to each comparison built, so it must outlive them as well as the
    // factory.
    ZKUTimekeeper const& mTimekeeper;
};
