#pragma once

class IZKComparison;

// Paces periodic work: owns the comparison that says when the work is due. Its owner resets it
// after doing the work.
class ZKTimedUpdate
{
public:
    // Takes ownership of comparison.
    explicit ZKTimedUpdate(IZKComparison* comparison) : mpComparison(comparison) {}
    ~ZKTimedUpdate();
    ZKTimedUpdate(ZKTimedUpdate const&) = delete;
    ZKTimedUpdate& operator=(ZKTimedUpdate const&) = delete;

    // Asks the comparison; it may count down as it answers.
    bool isDue();
    void reset();

private:
    IZKComparison* mpComparison;
};
