#pragma once
#include <array>
#include <cstddef>

// A vector of at most N elements kept in place: particle systems hand out their parts and their
// parameters through these without allocating.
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
    // Inserts before index, moving the rest up; false, and nothing added, when full.
    bool insert(std::size_t index, T const& value)
    {
        if (mSize == N || index > mSize)
        {
            return false;
        }
        for (std::size_t i = mSize; i > index; --i)
        {
            mItems[i] = mItems[i - 1];
        }
        mItems[index] = value;
        ++mSize;
        return true;
    }
    // Removes the element at index, keeping the order of the rest.
    void erase(std::size_t index)
    {
        for (std::size_t i = index; i + 1 < mSize; ++i)
        {
            mItems[i] = mItems[i + 1];
        }
        --mSize;
    }
    void clear() { mSize = 0; }
    bool empty() const { return mSize == 0; }
    bool full() const { return mSize == N; }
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
