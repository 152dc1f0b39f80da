/*
 * Defines the engine's interaction types as constants built from their texts.
 * ZKInteractionResponse turns that text into a property key to find the operator, so
 * ActionButtonClick runs what a description stores under "ActionButtonClick"; changing a text here
 * disconnects the data written for it.
 */
#include "input/ZKInteractionType.h"

ZKInteractionType const ZKInteractionType::Activate{ZKStringToken("Activate")};
ZKInteractionType const ZKInteractionType::Deactivate{ZKStringToken("Deactivate")};
ZKInteractionType const ZKInteractionType::ActionButtonPress{ZKStringToken("ActionButtonPress")};
ZKInteractionType const ZKInteractionType::ActionButtonRelease{ZKStringToken("ActionButtonRelease")};
ZKInteractionType const ZKInteractionType::SecondaryButtonPress{ZKStringToken("SecondaryButtonPress")};
ZKInteractionType const ZKInteractionType::SecondaryButtonRelease{ZKStringToken("SecondaryButtonRelease")};
ZKInteractionType const ZKInteractionType::ActionButtonClick{ZKStringToken("ActionButtonClick")};
ZKInteractionType const ZKInteractionType::ActionButtonHold{ZKStringToken("ActionButtonHold")};
ZKInteractionType const ZKInteractionType::SecondaryButtonClick{ZKStringToken("SecondaryButtonClick")};
ZKInteractionType const ZKInteractionType::ActionAndSecondaryButtonPress{
    ZKStringToken("ActionAndSecondaryButtonPress")};
