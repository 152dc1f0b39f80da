#pragma once
#include "property/value/IZKPropertyMapSerializable.h"

// Whether the tutorial has been shown; saved from version 11 on.
class QXTutorialShown final : public IZKPropertyMapSerializable
{
public:
    static constexpr unsigned int kFirstVersionWithTutorial = 11;

    bool wasShown() const { return mShown; }
    void setShown() { mShown = true; }
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    void saveToPropertyMap(IZKPropertyMap& map) override;

private:
    bool mShown = false;
};
