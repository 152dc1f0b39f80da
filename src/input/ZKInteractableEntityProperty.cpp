/*
 * Looks responses up by a linear scan in the order they were added, so the earlier of two
 * responses for one mode wins.
 */
#include "input/ZKInteractableEntityProperty.h"

#include "input/ZKInteractionModeType.h"

// Pointers handed out by the find methods dangle after this.
ZKInteractableEntityProperty::~ZKInteractableEntityProperty()
{
    for (ZKInteractionResponse* response : mResponses)
    {
        delete response;
    }
}

ZKInteractionResponse const*
ZKInteractableEntityProperty::findResponseForInteractionType(ZKInteractionModeType const& mode) const
{
    for (ZKInteractionResponse const* response : mResponses)
    {
        if (response->getMode() == mode.getToken())
        {
            return response;
        }
    }
    return nullptr;
}

// Tests only the first response for the mode: if that one lacks the type the result is null, even
// when a later response for the same mode has it.
ZKInteractionResponse const*
ZKInteractableEntityProperty::findResponseForInteractionType(ZKInteractionModeType const& mode,
                                                             ZKInteractionType const& type) const
{
    ZKInteractionResponse const* const response = findResponseForInteractionType(mode);
    return response != nullptr && response->hasResponseType(type) ? response : nullptr;
}
