#pragma once

// Counts how deep a container reader is nested inside itself while it reads: damaged or hostile
// data could nest containers until the stack runs out. Real data nests a few levels.
class ZKBinaryNestingGuard
{
public:
    static constexpr unsigned int kMaxDepth = 64;

    explicit ZKBinaryNestingGuard(unsigned int& depth) : mDepth(depth) { ++mDepth; }
    ~ZKBinaryNestingGuard() { --mDepth; }
    ZKBinaryNestingGuard(ZKBinaryNestingGuard const&) = delete;
    ZKBinaryNestingGuard& operator=(ZKBinaryNestingGuard const&) = delete;

    bool isTooDeep() const { return mDepth > kMaxDepth; }

private:
    unsigned int& mDepth;
};
