#include "input/ZKInteractableEntityProperty.h"

ZKInteractableEntityProperty::~ZKInteractableEntityProperty()
{
    for (ZKInteractionResponse* response : mResponses)
    {
        delete response;
    }
}
