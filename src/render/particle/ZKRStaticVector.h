#pragma once
#include <array>
#include <cstddef>

// A vector of at most N elements kept in place: the particle system hands out its emitters and
// their parameters through these without allocating.
template <class T, std::size_t N> class ZKRStaticVector
{
public:
    static constexpr std::size_t kCapacity = N;

    // False, and nothing added, when full.
    bool push_back(T const& value)
    {
        if (mSize == N)
        {
            return false;
        }
        mItems[mSize++] = value;
        return true;
    }
    std::size_t size() const { return mSize; }
    T& operator[](std::size_t index) { return mItems[index]; }
    T const& operator[](std::size_t index) const { return mItems[index]; }
    T* begin() { return mItems.data(); }
    T* end() { return mItems.data() + mSize; }
    T const* begin() const { return mItems.data(); }
    T const* end() const { return mItems.data() + mSize; }

private:
    std::array<T, N> mItems{};
    std::size_t mSize = 0;
};
