#pragma once
// The services the property-map loaders and savers ask for that a tool, a fuzzer or a benchmark
// working on one file in memory does without: no file system, no archetypes, no predicates.
#include "core/file/IZKUFileSystem.h"
#include "logic/IZKPropertyMapPredicateFactory.h"
#include "property/cache/IZKArchetypeExpander.h"
#include "property/cache/IZKArchetypeExpanderFactory.h"

// Nested maps are written inline, so no file is ever opened.
class NullFileSystem : public IZKUFileSystem
{
public:
    IZKUSynchronousFile* openFile(ZKUnicodeString const&, ZKUFileMode::eAccessMode, ZKUFileMode::eOpenMode,
                                  eAllocBucket) override
    {
        return nullptr;
    }
    void closeFile(IZKUSynchronousFile*) override {}
    bool fileExists(ZKUnicodeString const&) override { return false; }
    IZKUSynchronousFile* createFile(ZKUnicodeString const&, ZKUFileMode::eOpenMode, eAllocBucket) override
    {
        return nullptr;
    }
    void mountDrive(IZKUFileSystemDrive*) override {}
    void mountDriveLowestPriority(IZKUFileSystemDrive*) override {}
    void dismountDrive(IZKUFileSystemDrive*) override {}
    bool fileExistsWithPermutations(ZKUnicodeString&, IFilenamePermutations&, eDriveFilter) override
    {
        return false;
    }
};

// Maps come back as loaded: archetypes are expanded when the game loads a map.
class PassThroughArchetypeExpanderFactory : public IZKArchetypeExpanderFactory
{
    class PassThrough : public IZKArchetypeExpander
    {
    public:
        IZKPropertyMap* expandArchetypes(IZKPropertyMap* map, ZKUResourceName const&) override { return map; }
    };

public:
    IZKArchetypeExpander* createArchetypeExpander() const override { return new PassThrough; }
};

// Predicates are made when the game runs operators.
class NullPredicateFactory : public IZKPropertyMapPredicateFactory
{
public:
    ZKURefCountedPtr<IZKPropertyMapPredicate> createPropertyMapPredicate(IZKPropertyMap&) const override
    {
        return nullptr;
    }
};
