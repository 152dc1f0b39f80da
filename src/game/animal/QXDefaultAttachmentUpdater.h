#pragma once
#include "game/animal/QXAttachmentListUpdater.h"

class IZKPropertyMap;

// Lists the attachments every animal of a family shows ("MeshInstanceAttachmentsDesc").
class QXDefaultAttachmentUpdater
{
public:
    explicit QXDefaultAttachmentUpdater(QXAttachmentListUpdater::Names& names) : mNames(names) {}
    void update(IZKPropertyMap const& appearance);

private:
    QXAttachmentListUpdater::Names& mNames;
};
