/*
 * Runs through the generator set by index, drawing each texture and, if asked, compressing it. A
 * texture from the record is first brought back to the uncompressed format, even with convert off,
 * since an earlier update may have compressed it. A failure is reported and the loop goes on with
 * the next texture.
 */
#include "game/animal/QXTextureInstanceUpdater.h"

#include "core/math/IZKErrorHandler.h"
#include "game/animal/QXEntityInstanceTexturesInfo.h"
#include "render/device/RALRuntimeTextureConverter.h"
#include "render/material/IZKRTextureGenerator.h"
#include "render/material/IZKRTextureGeneratorsSet.h"

#include <string>

void QXTextureInstanceUpdater::update(QXEntityInstanceTexturesInfo& textures, IRALDevice& device,
                                      bool convert, IZKRTextureGeneratorsSet& generators)
{
    RALRuntimeTextureConverter converter(kRALSurfaceFormat_RGBA8, kRALSurfaceFormat_DXT1);
    // Both counts are read before the loop because addTexture makes the record grow. With 2
    // existing and 3 to generate, 0 and 1 are fetched and 2 starts as null.
    unsigned long const count = generators.getNumberTextures();
    unsigned long const existing = textures.getNumberTextures();
    for (unsigned long i = 0; i < count; ++i)
    {
        ZKURefCountedPtr<ZKRTexture> texture = i < existing ? textures.getTexture(i) : nullptr;
        // Noted before generation, which fills in a null pointer and would hide the difference.
        bool const isNew = !texture;
        if (texture)
        {
            // Drawn into again in the format the generators write.
            converter.normalizeTexture(texture->getRALTexture(), device);
        }
        if (!generators.generateTexture(i, texture) || !texture)
        {
            mErrors.report(
                ("An instance texture could not be generated: texture " + std::to_string(i)).c_str());
            continue;
        }
        // A failed conversion does not skip the step below, so a new texture is still added.
        if (convert && !converter.convertTexture(texture->getRALTexture(), device))
        {
            mErrors.report(("An instance texture stays uncompressed: texture " + std::to_string(i)).c_str());
        }
        if (isNew)
        {
            IZKRTextureGeneratorsSet::MaterialList const& materials = generators.getDestinationMaterials(i);
            textures.addTexture(texture, std::vector<ZKUResourceName>(materials.begin(), materials.end()));
            // Only a new texture can set the default index; redrawing leaves it alone.
            IZKRTextureGenerator const* const generator = generators.getTextureGenerator(i);
            if (generator != nullptr && generator->getName() == "Default")
            {
                textures.setDefaultTextureIndex(i);
            }
        }
    }
}
