#pragma once

class IRALDevice;
class ZKRCamera;

// A graphic that marks one entity on screen, drawn each frame by the store that holds it. It
// counts the requests it stands for, so that an unforced clear undoes the latest request first.
class IZKEntitySelection
{
public:
    virtual ~IZKEntitySelection() = default;
    // frameId: the renderer's frame; a second render in one frame draws what the first collected.
    virtual void render(int frameId, IRALDevice& device, ZKRCamera& camera) = 0;
    virtual bool isAssociatedWithEntity(unsigned int guid) const = 0;
    virtual void incrementSelections() = 0;
    virtual void decrementSelections() = 0;
    virtual bool hasSelections() const = 0;
    virtual void pause() = 0;
    virtual void unPause() = 0;
};
