#include "ui/ZKGFxImageCreator.h"

#include <algorithm>

void ZKGFxImageCreator::addNewCommonInputBaseFile(ZKUnicodeString const& name)
{
    long const dot = name.rfind(u'.', 0);
    ZKUnicodeString base = dot < 0 ? name : name.substr(0, static_cast<unsigned long>(dot));
    if (!isCommonInputBaseFile(base))
    {
        mCommonFiles.push_back(base);
    }
}

bool ZKGFxImageCreator::isCommonInputBaseFile(ZKUnicodeString const& name) const
{
    return std::find(mCommonFiles.begin(), mCommonFiles.end(), name) != mCommonFiles.end();
}
