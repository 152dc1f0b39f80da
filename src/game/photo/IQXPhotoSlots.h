#pragma once

// How many photos may be kept: in total, already used and still free.
class IQXPhotoSlots
{
public:
    virtual ~IQXPhotoSlots() = default;
    // Never below zero: no free slot when more are used than the total allows.
    virtual unsigned int getAvailableSlots() const = 0;
    virtual unsigned int getUsedSlots() const = 0;
    virtual unsigned int getTotalSlots() const = 0;
};
