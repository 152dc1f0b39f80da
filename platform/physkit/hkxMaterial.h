#pragma once
#include "physkit/hkxAttributeHolder.h"

// A material by name, with texture stages and sub-materials (a multi-material's slots). Its
// attribute groups carry parameters such as "ShadowCaster" and "IsBillboarding".
struct hkxMaterial : hkxAttributeHolder
{
    struct TextureStage
    {
        hkVariant m_texture; // an "hkxTextureInplace", or nothing
        hkInt32 m_usageHint = 0;
    };

    char const* m_name = nullptr;
    TextureStage* m_stages = nullptr;
    hkInt32 m_numStages = 0;
    hkxMaterial** m_subMaterials = nullptr;
    hkInt32 m_numSubMaterials = 0;
};
