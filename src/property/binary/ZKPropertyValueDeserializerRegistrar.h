/*
 * Declares the registration step that fills a deserializer mapper, carrying the property
 * deserializer needed for nested maps.
 */
#pragma once

class IZKPropertyDeserializer;
class ZKPropertyTypeToDeserializationObjectMapper;

// Registers one deserializer per serializable type.
class ZKPropertyValueDeserializerRegistrar
{
public:
    explicit ZKPropertyValueDeserializerRegistrar(IZKPropertyDeserializer const& propertyDeserializer)
        : mPropertyDeserializer(propertyDeserializer)
    {
    }

    void registerDeserializers(ZKPropertyTypeToDeserializationObjectMapper& mapper);

private:
    // Only referred to, so it must still exist when registerDeserializers runs.
    IZKPropertyDeserializer const& mPropertyDeserializer;
};
