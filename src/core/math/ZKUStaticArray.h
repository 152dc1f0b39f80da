#pragma once
#include <array>
#include <cstddef>

// A fixed array of N elements with a count of those in use: it never allocates.
template <class T, std::size_t N> class ZKUStaticArray
{
public:
    static constexpr std::size_t kCapacity = N;

    std::size_t size() const { return mCount; }
    bool full() const { return mCount == N; }
    // Callers check full() first.
    void push_back(T const& value) { mItems[mCount++] = value; }
    T& operator[](std::size_t index) { return mItems[index]; }
    T const& operator[](std::size_t index) const { return mItems[index]; }
    void clear() { mCount = 0; }

private:
    std::array<T, N> mItems{};
    std::size_t mCount = 0;
};
