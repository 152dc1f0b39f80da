/*
 * Gathers attachment names into a vector that belongs to the caller, one update call per option.
 */
#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"
#include "game/animal/IQXMorphDataUpdater.h"

#include <vector>

// Lists the attachments the chosen part options show.
class QXAttachmentListUpdater : public IQXMorphDataUpdater
{
public:
    using Names = std::vector<ZKStringToken, ZKAllocator<ZKStringToken, static_cast<eAllocBucket>(50)>>;

    explicit QXAttachmentListUpdater(Names& names) : mNames(names) {}
    void update(QXMorphOption const& option, QXAnimalPart const& part) override;

private:
    // Held by reference, so the list must outlive the updater; names already in it stay ahead of
    // new ones.
    Names& mNames;
};
