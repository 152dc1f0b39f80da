#pragma once

// A lock that its owner may acquire again. There is no time-out: acquire waits as long as it takes
// and always succeeds.
class TALMutex
{
public:
    // A new mutex (bucket 62); the caller deletes it.
    static TALMutex* createMutex();

    virtual ~TALMutex() = default;
    virtual bool acquire(unsigned long timeout) = 0;
    virtual void release() = 0;
};
