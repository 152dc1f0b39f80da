#pragma once

class IZKErrorHandler;

// Adds to an unsigned amount without wrapping past its largest value: a crafted or old save may
// hold an amount near it. The first addition that stops there is reported, with the given text.
class ZKASaturatingAdder
{
public:
    ZKASaturatingAdder(IZKErrorHandler& errors, char const* report) : mErrors(errors), mReport(report) {}

    unsigned int add(unsigned int value, unsigned int amount);

private:
    IZKErrorHandler& mErrors;
    char const* mReport;
    bool mReported = false;
};
