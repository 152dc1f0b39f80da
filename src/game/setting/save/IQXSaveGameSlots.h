#pragma once

// The save slots as the main menu chooses, loads and erases them.
class IQXSaveGameSlots
{
public:
    virtual ~IQXSaveGameSlots() = default;
    virtual unsigned int getSlotCount() const = 0;
    virtual void setSaveSlot(unsigned int slot) = 0;
    virtual unsigned int getSaveSlot() const = 0;
    virtual bool slotIsEmpty() const = 0;
    // The current slot's zoo; false, with everything at its defaults, when it holds none.
    virtual bool loadCurrentSlot() = 0;
    // Erases the current slot's zoo.
    virtual void clearCurrentSlot() = 0;
};
