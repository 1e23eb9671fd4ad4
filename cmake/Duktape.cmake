# The JavaScript interpreter: the amalgamated duktape.c that Debian's duktape-dev ships, built here
# as its own static library (not the shared libduktape, whose configuration has no time limit).
# The configuration header is the shipped one with two options turned on, so that a host check runs
# every few thousand instructions and can end a script: DUK_USE_INTERRUPT_COUNTER and
# DUK_USE_EXEC_TIMEOUT_CHECK, the latter calling corvalin_duk_exec_timeout_check (engine/script)
# with the heap's user data. It is compiled as C++ with C++ exceptions for its errors, so a script
# error unwinds the host's frames instead of jumping over their destructors.
set(duk_dir "${PROJECT_BINARY_DIR}/duktape")
set(CORVALIN_DUKTAPE_SOURCE_DIR "/usr/share/duktape" CACHE PATH "Folder of the shipped duktape.c")
if(NOT EXISTS "${CORVALIN_DUKTAPE_SOURCE_DIR}/duktape.c")
  message(FATAL_ERROR "duktape.c not found in ${CORVALIN_DUKTAPE_SOURCE_DIR} (install duktape-dev)")
endif()

# The interval of the host check: the shipped 256K instructions let a script that swallows its
# "out of memory" errors run (and collect garbage after every refused allocation) for tens of
# seconds before the check ends it; the check is a clock read, so every 4K instructions costs
# nothing measurable.
file(READ "${CORVALIN_DUKTAPE_SOURCE_DIR}/duktape.c" duk_source)
set(duk_interval "#define DUK_HTHREAD_INTCTR_DEFAULT (256L * 1024L)")
string(FIND "${duk_source}" "${duk_interval}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "duktape.c has no interrupt interval to set")
endif()
string(REPLACE "${duk_interval}" "#define DUK_HTHREAD_INTCTR_DEFAULT (4L * 1024L)" duk_source "${duk_source}")
file(WRITE "${duk_dir}/duktape.cpp.new" "${duk_source}")
configure_file("${duk_dir}/duktape.cpp.new" "${duk_dir}/duktape.cpp" COPYONLY)
configure_file("${CORVALIN_DUKTAPE_SOURCE_DIR}/duktape.h" "${duk_dir}/duktape.h" COPYONLY)
file(READ "${CORVALIN_DUKTAPE_SOURCE_DIR}/duk_config.h" duk_config)
set(duk_overrides [=[
/* corvalin-vr: the host's time and stop check (engine/script/ScriptHeap.cpp). */
#define DUK_USE_INTERRUPT_COUNTER
#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) corvalin_duk_exec_timeout_check(udata)
#define DUK_USE_CPP_EXCEPTIONS
int corvalin_duk_exec_timeout_check(void* udata);
]=])
string(FIND "${duk_config}" "/* __OVERRIDE_DEFINES__ */" at)
if(at EQUAL -1)
  message(FATAL_ERROR "duk_config.h has no override section")
endif()
string(REPLACE "/* __OVERRIDE_DEFINES__ */" "${duk_overrides}" duk_config "${duk_config}")
file(WRITE "${duk_dir}/duk_config.h.new" "${duk_config}")
configure_file("${duk_dir}/duk_config.h.new" "${duk_dir}/duk_config.h" COPYONLY)

add_library(corvalin_duktape STATIC "${duk_dir}/duktape.cpp")
target_include_directories(corvalin_duktape PUBLIC "${duk_dir}")
# Its own code's warnings are not ours to fix.
target_compile_options(corvalin_duktape PRIVATE -w)
set_target_properties(corvalin_duktape PROPERTIES POSITION_INDEPENDENT_CODE ON)
if(CORVALIN_FUZZ)
  target_compile_options(corvalin_duktape PRIVATE -fsanitize=fuzzer-no-link)
endif()
list(APPEND CORVALIN_LIBS_engine corvalin_duktape)
