#pragma once
#include <cstdint>

// Base of objects that lists order by when they were made rather than where they live, so that
// sorted draws come out the same on every run. A copy is a new object with a number of its own.
class ZKUSequenced
{
public:
    std::uint64_t getSequence() const { return mSequence; }

protected:
    ZKUSequenced() : mSequence(next()) {}
    ZKUSequenced(ZKUSequenced const&) : mSequence(next()) {}
    ZKUSequenced& operator=(ZKUSequenced const&) { return *this; }
    ~ZKUSequenced() = default;

private:
    static std::uint64_t next()
    {
        static std::uint64_t sLast = 0;
        return ++sLast;
    }

    std::uint64_t mSequence;
};
