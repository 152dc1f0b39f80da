/*
 * Runs the operator that a property-map description stores for an interaction type. The
 * constructor reads the answered mode once, so getMode doesn't follow later changes to the
 * description, while operators are looked up at the time of the call. triggerResponse first
 * prepares the target map and then hands it to the operator, which can find the player and the
 * parameters there.
 */
#include "input/ZKInteractionResponse.h"

#include "input/ZKInteractionType.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyValueFactory.h"

#include <utility>

ZKInteractionResponse::ZKInteractionResponse(ZKURefCountedPtr<IZKPropertyMap> description)
    : mDescription(std::move(description))
{
    if (mDescription)
    {
        // The mode may be stored as an identifier or as a bare string token; a value of another
        // kind, or none, leaves mMode default-constructed.
        ZKPropertyValue const& mode = (*static_cast<IZKPropertyMap const*>(mDescription.get()))[kinteractionTypeToken];
        if (ZKIdentifier const* const identifier = mode.tryGet<ZKIdentifier>())
        {
            mMode = *identifier;
        }
        else if (ZKStringToken const* const token = mode.tryGet<ZKStringToken>())
        {
            mMode = ZKIdentifier(*token);
        }
    }
}

// True for a value of whatever kind under the type's key, so triggerResponse can still return
// false when that value isn't an operator.
bool ZKInteractionResponse::hasResponseType(ZKInteractionType const& type) const
{
    return mDescription &&
           (*static_cast<IZKPropertyMap const*>(mDescription.get()))[ZKPropertyKey(type.getName().getToken())]
                   .getBaseValue() != nullptr;
}

bool ZKInteractionResponse::triggerResponse(IZKPropertyMap& target, ZKInteractionType const& type, int playerId,
                                            ZKURefCountedPtr<IZKPropertyMap> const& parameters) const
{
    static constexpr eAllocBucket kBucket = static_cast<eAllocBucket>(4);
    if (!mDescription)
    {
        return false;
    }
    auto const* const op = (*static_cast<IZKPropertyMap const*>(mDescription.get()))[ZKPropertyKey(
                                                                                        type.getName().getToken())]
                               .tryGet<ZKURefCountedPtr<IZKPropertyMapOperator>>();
    // tryGet gives null for a missing or differently typed value, and the stored pointer can
    // itself be null, hence both tests.
    if (op == nullptr || !*op)
    {
        return false;
    }
    target.setProperty(kPlayerIDToken, playerId, kBucket);
    if (parameters)
    {
        target.setProperty(kInteractionAdditionalPropertiesToken, parameters, kBucket);
        IZKPropertyMap const& source = *parameters;
        for (ZKPropertyKey const* key : {&kSurfaceTypeToken, &kSoundSurfaceTypeToken, &kClickTransformToken,
                                         &kSwipeMagnitudeToken, &kSwipeDirectionToken, &kEntityInHandGUIDToken,
                                         &kAnimalClickToken})
        {
            // A key absent from the parameters is skipped, so target keeps what it already had
            // under it.
            ZKPropertyValue const& value = source[*key];
            if (value.getBaseValue() != nullptr)
            {
                target.addProperty(*key, ZKPropertyValueFactory::private_create_calledFromMacro(kBucket, value));
            }
        }
    }
    // The operator may drop the description's last other holder through the target: keep it.
    ZKURefCountedPtr<IZKPropertyMapOperator> const held(*op);
    held->operate(target);
    return true;
}
