#pragma once

// The file form a property map is saved in.
enum ZKPropertyMapSerializationType : int
{
    kPropertyMapSerializationBinary = 0,
    kPropertyMapSerializationXML = 1,
};
