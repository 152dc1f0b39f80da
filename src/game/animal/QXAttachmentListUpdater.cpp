/*
 * Appends the option's attachment name to the list, passing over options without one; repeated
 * names are kept.
 */
#include "game/animal/QXAttachmentListUpdater.h"

#include "game/animal/QXMorphOption.h"

void QXAttachmentListUpdater::update(QXMorphOption const& option, QXAnimalPart const&)
{
    ZKStringToken const& name = option.getAttachmentName();
    if (!name.empty())
    {
        mNames.push_back(name);
    }
}
