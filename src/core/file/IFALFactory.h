#pragma once

class IFALFileHandleFactory;
class IFALFindMethods;
class IZKFileAbstractionLayer;
class IZKFileUtilities;

// Makes the file-layer objects of the platform's storage devices, by physical index. The caller
// owns what it returns; null for an index the platform does not have.
class IFALFactory
{
public:
    virtual ~IFALFactory() = default;
    // Takes the handle factory.
    virtual IZKFileAbstractionLayer* createFileAbstractionLayer(IFALFileHandleFactory* factory) const = 0;
    virtual IFALFileHandleFactory* createFileHandleFactory(int index) const = 0;
    virtual IZKFileUtilities* createFileUtilities(int index) const = 0;
    virtual IFALFindMethods* createFindMethods() const = 0;
};
