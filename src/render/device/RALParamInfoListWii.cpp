/*
 * Stores parameter infos in order and maps each semantic to a position in that vector; the list
 * deletes the infos when destroyed, so one pointer must not be added twice.
 */
#include "render/device/RALParamInfoListWii.h"

#include "render/device/RALEffectParamInfo.h"

RALParamInfoListWii::~RALParamInfoListWii()
{
    for (RALEffectParamInfo* info : mInfos)
    {
        delete info;
    }
}

void RALParamInfoListWii::addParamInfo(RALEffectParamInfo* info)
{
    unsigned int const position = size();
    auto const present = mIndex.find(info->getSemantic());
    if (present != mIndex.end())
    {
        // Infos for one semantic at 0 and 2 leave 2 in the index, while both stay reachable by
        // position.
        present->value = position;
    }
    else
    {
        mIndex.insert(info->getSemantic(), position, true);
    }
    mInfos.push_back(info);
}

RALEffectParamInfo* RALParamInfoListWii::find(RALEffectSemantic const& semantic, unsigned int* index) const
{
    auto const found = mIndex.find(semantic);
    if (found == mIndex.end())
    {
        return nullptr;
    }
    if (index != nullptr)
    {
        *index = found->value;
    }
    return mInfos[found->value];
}
