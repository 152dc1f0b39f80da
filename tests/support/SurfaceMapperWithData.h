/*
 * Fills a surface mapper from a property map as soon as it is constructed. The data goes in
 * through a parameterization handler whose setting fetcher returns null for both kinds of data.
 */
#pragma once
// The surface mapper over surface data that a test builds, outside any setting.
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "resource/IZKCurrentSettingPropertyMapFetcher.h"
#include "resource/ZKSettingParameterizationHandler.h"
#include "sound/ZKSurfaceTypeAttributeMapper.h"

class SurfaceMapperWithData
{
public:
    explicit SurfaceMapperWithData(ZKURefCountedPtr<IZKPropertyMap> data) { mapper.setSurfaceProps(data, mHandler); }

    ZKSurfaceTypeAttributeMapper mapper;

private:
    class NoSetting : public IZKCurrentSettingPropertyMapFetcher
    {
    public:
        ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return nullptr; }
        ZKURefCountedConstPtr<IZKPropertyMap> getIndirectData(ZKPropertyKey const&) const override { return nullptr; }
        bool isNursery() const override { return false; }
    };

    ZKPropertyKeyToTypeMap mKeyTypes;
    NoSetting mSetting;
    // Stands after the two members it is built from, because members are constructed in order of
    // declaration.
    ZKSettingParameterizationHandler mHandler{mKeyTypes, mSetting};
};
