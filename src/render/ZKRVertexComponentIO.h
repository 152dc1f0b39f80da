/*
 * Holds a single vertex element in memory behind the component IO interface, so the position
 * arguments of readData and lockData are ignored. A writer locks, fills the returned array and
 * unlocks with the number of bytes written.
 */
#pragma once
#include "render/IZKRVertexComponentIO.h"

// One element of Count values of T.
template <class T, unsigned int Count> class ZKRVertexComponentIO : public IZKRVertexComponentIO
{
public:
    // For three 4-byte values this is 12, while the component size is 4 and the component count 3.
    unsigned int getBufferSize() const override { return sizeof(mValues); }
    unsigned int getComponentSize() const override { return sizeof(T); }
    unsigned int getNumComponents() const override { return Count; }
    void const* readData(unsigned int) const override { return mValues; }
    void* lockData(unsigned int) override
    {
        mLocked = true;
        mSize = 0;
        return mValues;
    }
    bool unlockData(unsigned int size) override
    {
        // The size is recorded as given, without comparing it with the array.
        mSize = size;
        mLocked = false;
        return true;
    }

    bool isLocked() const { return mLocked; }
    // The bytes given to the last unlock; 0 while locked.
    unsigned int getSize() const { return mSize; }
    // The index is not checked; it must be below Count.
    T const& operator[](unsigned int i) const { return mValues[i]; }

private:
    unsigned int mSize = 0;
    bool mLocked = false;
    T mValues[Count] = {};
};
