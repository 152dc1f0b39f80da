#pragma once

// The yes/no test of a data-driven rule: a transition's condition, a state machine's test, the
// test half of a test-to-action pair. compare() may change the comparison's own state (latches,
// remembered values, countdowns); reset() returns that state to its start.
class IZKComparison
{
public:
    virtual ~IZKComparison() = default;
    virtual bool compare() = 0;
    virtual void reset() {}
};
