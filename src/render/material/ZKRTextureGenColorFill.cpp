/*
 * Passes the generator's locked texels and the stored colour to the texture manipulator, whose
 * result becomes the operation's.
 */
#include "render/material/ZKRTextureGenColorFill.h"

#include "render/material/ZKRTextureManipulator.h"

ZKStringToken const ZKRTextureGenColorFill::sType("ColorFill");

bool ZKRTextureGenColorFill::operate(unsigned char* texels, unsigned int pitch, ZKRTexture& destination)
{
    return ZKRTextureManipulator::colorFill(destination, texels, pitch, mColor);
}
