# How the build saves time: a compiler cache shared by every checkout, and a faster linker. Unity
# batches are set in the presets (CMAKE_UNITY_BUILD, CMAKE_UNITY_BUILD_BATCH_SIZE); configure with
# -DCMAKE_UNITY_BUILD=OFF to compile every source on its own. Each part is optional: without ccache,
# mold or lld the build runs as before.

# ccache keys its entries on paths below the source root relative to it and leaves the working
# folder out, and the compiler writes those paths relative into __FILE__ and debug information
# (debug from the source root), so that a checkout in another folder hits what this one compiled.
find_program(ZK_CCACHE ccache)
if(ZK_CCACHE)
  set(launcher env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${ZK_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
endif()

# The first of mold and lld that the compiler driver can use; otherwise the default linker.
include(CheckLinkerFlag)
foreach(linker mold lld)
  check_linker_flag(CXX -fuse-ld=${linker} ZK_LINKER_${linker})
  if(ZK_LINKER_${linker})
    add_link_options(-fuse-ld=${linker})
    break()
  endif()
endforeach()

# GCC warns of a class that uses a type of an anonymous namespace when the class comes from a file
# other than the one compiled, which in a unity batch is every file; builds without batches keep it.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()
