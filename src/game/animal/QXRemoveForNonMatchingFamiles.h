#pragma once
#include "logic/IZKPropertyMapOperator.h"

class ZKASavableTextureMap;
class ZKStringToken;

// Run over animal instances: drops the stored thumbnail of every animal of another family than the
// one given, keeping those the family's screens need. Instances without a GUID or a family keep
// theirs.
class QXRemoveForNonMatchingFamiles : public IZKPropertyMapOperator
{
public:
    // Both outlive the operator.
    QXRemoveForNonMatchingFamiles(ZKASavableTextureMap& thumbnails, ZKStringToken const& family)
        : mThumbnails(thumbnails), mFamily(family)
    {
    }

    void operate(IZKPropertyMap& instance) override;

private:
    ZKASavableTextureMap& mThumbnails;
    ZKStringToken const& mFamily;
};
