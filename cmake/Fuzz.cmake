# Fuzz harnesses: one per parser of outside input, under fuzz/. A harness is one source file that
# defines LLVMFuzzerTestOneInput; adding one is one line in fuzz/CMakeLists.txt:
#
#   corvalin_fuzzer(<name> <source> <seed>...)
#
# where each seed is a file or a folder of files (real fixtures of what the parser reads), relative
# to the source root. The harness <name>_fuzzer links every layer and the host's library.
#   - Normal build: it is linked with fuzz/ReplayMain.cpp, and CTest runs it as "fuzz.<name>" over
#     its seeds and fuzz/crashes/<name>/ (every input that once failed, kept for good), so the test
#     run replays them under whatever sanitizers the build has.
#   - CORVALIN_FUZZ=ON (clang; scripts/fuzz): every target gets coverage instrumentation and the
#     harness links libFuzzer; scripts/fuzz runs it from <build>/fuzz/<name>.seeds.
option(CORVALIN_FUZZ "Build the fuzz harnesses with libFuzzer (clang only)" OFF)
if(CORVALIN_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "CORVALIN_FUZZ needs clang (CC=clang CXX=clang++)")
endif()

function(corvalin_fuzzer name source)
  set(target ${name}_fuzzer)
  set(sources "${PROJECT_SOURCE_DIR}/fuzz/${source}" "${PROJECT_SOURCE_DIR}/fuzz/FuzzSupport.cpp")
  if(NOT CORVALIN_FUZZ)
    list(APPEND sources "${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp")
  endif()
  add_executable(${target} ${sources})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/fuzz")
  corvalin_existing_layers(layers)
  target_link_libraries(${target} PRIVATE ${layers} corvalin_host)
  corvalin_apply_options(${target})
  if(CORVALIN_FUZZ)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  endif()

  set(seeds "")
  foreach(seed ${ARGN})
    list(APPEND seeds "${PROJECT_SOURCE_DIR}/${seed}")
  endforeach()
  set(crashes "${PROJECT_SOURCE_DIR}/fuzz/crashes/${name}")
  string(REPLACE ";" "\n" lines "${seeds}")
  file(WRITE "${PROJECT_BINARY_DIR}/fuzz/${name}.seeds" "${lines}\n")
  add_test(NAME fuzz.${name} COMMAND ${target} ${seeds} ${crashes})
  set_tests_properties(fuzz.${name} PROPERTIES ENVIRONMENT "CORVALIN_TEST=1")
  add_dependencies(fuzzers ${target})
endfunction()
