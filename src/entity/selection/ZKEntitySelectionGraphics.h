#pragma once
#include "core/memory/ZKAllocator.h"

#include <vector>

class IRALDevice;
class IZKEntitySelection;
class ZKRCamera;

// Owns the active selections and draws them in the order they came, with the frame id of its
// creator's counter read at every render.
class ZKEntitySelectionGraphics
{
public:
    using Selections =
        std::vector<IZKEntitySelection*, ZKAllocator<IZKEntitySelection*, kAllocBucketGeneral>>;

    explicit ZKEntitySelectionGraphics(int const& frameId) : mFrameId(frameId) {}
    ZKEntitySelectionGraphics(ZKEntitySelectionGraphics const&) = delete;
    ZKEntitySelectionGraphics& operator=(ZKEntitySelectionGraphics const&) = delete;
    ~ZKEntitySelectionGraphics() { clearAllSelections(); }

    void render(IRALDevice& device, ZKRCamera& camera) { renderAll(mSelections, device, camera); }
    // Takes ownership; a null selection is ignored.
    void addSelection(IZKEntitySelection* selection);
    // Every selection of the entity counts one request more.
    void addToSelectionCount(unsigned int guid);
    // Each selection of the entity loses a request; those left without one, or all of them when
    // forced, are deleted. True when the entity had a selection.
    bool unselectEntity(unsigned int guid, bool force) { return unselectIn(mSelections, guid, force); }
    void clearAllSelections() { deleteAll(mSelections); }
    int getFrameId() const { return mFrameId; }
    void pauseSelections();
    void unpauseSelections();

    unsigned int getNumGraphics() const { return static_cast<unsigned int>(mSelections.size()); }

protected:
    // Index by index, so that a selection's render may change the list.
    void renderAll(Selections const& selections, IRALDevice& device, ZKRCamera& camera) const;
    static bool unselectIn(Selections& selections, unsigned int guid, bool force);
    static void deleteAll(Selections& selections);
    static bool incrementIn(Selections const& selections, unsigned int guid);

private:
    Selections mSelections;
    int const& mFrameId;
};
