# A fuzz target is one source file defining LLVMFuzzerTestOneInput, plus a corpus folder
# fuzz/corpus/<name>/. Under ZK_FUZZ it becomes a libFuzzer executable; otherwise, when tests are
# built, a test replays the corpus through the same entry point. Either way it links the tests'
# allocation routing, so that engine objects go back to the memory manager on delete. Targets may
# use the null fakes of tests/support.
#   zk_add_fuzz_target(<name> SOURCE <file> LIBS <targets>...)
function(zk_add_fuzz_target name)
  cmake_parse_arguments(ARG "" "SOURCE" "LIBS" ${ARGN})
  set(allocation ${PROJECT_SOURCE_DIR}/tests/support/TestAllocation.cpp)
  if(ZK_FUZZ)
    add_executable(${name} ${ARG_SOURCE} ${allocation})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} zk_core_platform)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  elseif(ZK_BUILD_TESTS)
    add_executable(${name}_corpus ${ARG_SOURCE} ${PROJECT_SOURCE_DIR}/fuzz/CorpusReplay.cpp)
    target_link_libraries(${name}_corpus PRIVATE ${ARG_LIBS} zk_test_support)
    add_test(NAME ${name}_corpus COMMAND ${name}_corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  endif()
endfunction()
