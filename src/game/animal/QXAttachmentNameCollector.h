#pragma once
#include "game/animal/QXAttachmentListUpdater.h"

class IZKErrorHandler;
class IZKPropertyMap;
class IZKUResourceManager;

// Lists the attachments an animal shows: a family's default ones, then those its chosen part
// options show, looked up in its species' editor data. Both the instance preparer (building an
// animal's model) and the animal views (matching another animal's look) ask it.
class QXAttachmentNameCollector
{
public:
    // Both outlive the collector.
    QXAttachmentNameCollector(IZKUResourceManager const& resources, IZKErrorHandler& errors)
        : mResources(resources), mErrors(errors)
    {
    }

    // The defaults listed by defaults' "MeshInstanceAttachmentsDesc" (none for null) first, then
    // the attachments of the options chosen in selections' "AnimalPartSelectionList", read with the
    // editor data animal's "EditorLayoutData" names; without either of those two, the defaults
    // alone. Names may repeat.
    QXAttachmentListUpdater::Names collect(IZKPropertyMap const* defaults, IZKPropertyMap const& animal,
                                           IZKPropertyMap const& selections) const;

private:
    IZKUResourceManager const& mResources;
    IZKErrorHandler& mErrors;
};
