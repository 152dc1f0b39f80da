#pragma once

class IZKGameDataSaver;

// Savers that another object keeps, handed out by index.
class IZKGameDataSaverCollection
{
public:
    virtual ~IZKGameDataSaverCollection() = default;
    virtual IZKGameDataSaver* getSaverAt(unsigned long index) = 0;
    virtual unsigned long getSaverCount() const = 0;
};
