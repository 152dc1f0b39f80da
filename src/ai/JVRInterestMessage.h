#pragma once
#include "core/message/ZKUMessage.h"
#include "property/keys/ePerceptionInfoTypes.h"

// A message naming one perception slot ("InterestType" in a property map); data that names none
// keeps the prototype's slot, None.
class JVRInterestMessage : public ZKUMessage
{
public:
    explicit JVRInterestMessage(unsigned int typeId, ePerceptionInfoTypes type = ePerceptionInfo_None)
        : ZKUMessage(typeId), mType(type)
    {
    }

    ZKUMessage* clone() const override;
    void loadFromPropertyMap(IZKPropertyMap const& map) override;

    ePerceptionInfoTypes getInterestType() const { return mType; }

private:
    ePerceptionInfoTypes mType;
};
