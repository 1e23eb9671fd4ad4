# Build helpers: one static library per layer folder, one GoogleTest executable per folder under
# tests/, one benchmark executable per folder under bench/.

set(CORVALIN_WARNINGS -Wall -Wextra)
set(CORVALIN_LAYERS "" CACHE INTERNAL "")

# Unity builds: each layer library, the host library and each test executable compile their .cpp
# files in batches, one translation unit per batch, so the shared headers and template
# instantiations are compiled once per batch instead of once per file.
option(CORVALIN_UNITY "Compile the layers, the host library and the tests as unity builds" ON)
set(CORVALIN_UNITY_BATCH_SIZE 8 CACHE STRING "Source files per unity translation unit")

# Files that are compiled on their own even in a unity build (paths relative to the source root).
# Files with their own COMPILE_OPTIONS or COMPILE_DEFINITIONS are always on their own.
set(CORVALIN_UNITY_SKIP
  # They define the stb image coder's implementation (and its macros) for their own file.
  devservices/PngEncoder.cpp
  tests/android/BitmapDecoderTest.cpp tests/engine/render/ImageDecoderTest.cpp
  # A file-wide using-directive (ffmpeg's, the generated records' namespace) for that file alone.
  android/media/VideoProbe.cpp net/api/ZoltApiProvider.cpp
  # File-local helpers with the same names as other files' of the same library but other
  # parameters or bodies (Install/Remove, image readers, Lower, Number, RectOf, Show, TextOf, Label,
  # Rect, Button, Child, spacing constants, result lists, Java, RunReady, StringOf).
  engine/ui/CanvasUpdate.cpp engine/render/ImageFormatPng.cpp
  devservices/VideoService.cpp
  android/media/MediaAddress.cpp android/browser/GeckoInputInteractionWrapperObject.cpp
  core/settings/UserAppSettingsManager.cpp
  ui/widgets/ViewExtensions.cpp ui/scenes/BottomButtonsBuilder.cpp
  net/fetch/FetchRequest.cpp
  media/browser/BrowserScene.cpp media/apps/ApplicationsScene.cpp
  media/browser/BrowserLifecycleWrapperProxy.cpp media/android/VolumeManager.cpp
  sources/youtube/YoutubeRequests.cpp sources/youtube/YoutubeAPIBridge.cpp
  sources/recommendations/RecommendationsWindowBuilder.cpp sources/youku/YoukuRequests.cpp
  sources/home/SourceGridsScene.cpp sources/youtube/YoutubeAppPlaylistsPanel.cpp
  sources/youku/YoukuApiBridge.cpp sources/home/HomeScene.cpp
  gallery/photo/PhotoSceneParts.cpp
  social/rewards/BrimtokensScreensBuilder.cpp social/ads/NativeAdViewBuilder.cpp
  social/profile/ProfileItem.cpp
  # The host's demos each keep their own Demo()/Watch()/Shown()/PrintChanges()/Attach() helpers.
  app/PhotoDemo.cpp
  app/TextInputDemo.cpp app/ProfileDemo.cpp app/RewardsDemo.cpp app/NavigationDemo.cpp
  app/AppsDemo.cpp app/ProjectionDemo.cpp app/LocalVideoDemo.cpp app/VideoPlayerDemo.cpp
  app/SourceGridsDemo.cpp app/MainWindowDemo.cpp app/DecksDemo.cpp
  # Tests with their own fixtures and helpers named like other tests' of the same executable
  # (Outcome, ExpectNear, Error/Watch, EventLog, Recorder, Bytes, NOW, request paths and lists).
  tests/net/social/SocialApiTest.cpp
  tests/ui/input/PlacementTest.cpp
  tests/social/rewards/BrimtokensApiTest.cpp tests/social/profile/ProfileSectionsTest.cpp
  tests/social/ads/MoPubNativeAdPresentationTest.cpp
  tests/engine/vr/VRTest.cpp tests/engine/physics/RaycastTest.cpp tests/engine/async/PromiseTest.cpp
  tests/engine/math/VectorTest.cpp tests/engine/math/TransformTest.cpp
  tests/engine/async/PromiseTuplesTest.cpp
  tests/media/browser/BrowserWindowTest.cpp
  tests/gallery/localvideo/LocalVideoModelTest.cpp
  tests/android/MediaStandInsTest.cpp
  tests/sources/youtube/YoutubeRequestsTest.cpp tests/sources/youtube/YoutubeAPIBridgeTest.cpp
  tests/sources/youku/YoukuRequestsTest.cpp tests/sources/home/ZoltPanelTest.cpp
  tests/core/startup/InitializationTest.cpp
  # Its stand-in types (AppInput, Presenter, Panel, Alpha) sit in the global namespace's anonymous
  # namespace and would be taken for corvalin's own by the next files' "using namespace corvalin".
  tests/core/di/InjectionTest.cpp
)

function(corvalin_unity target)
  if(NOT CORVALIN_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${CORVALIN_UNITY_BATCH_SIZE})
  foreach(file ${CORVALIN_UNITY_SKIP})
    set_source_files_properties("${PROJECT_SOURCE_DIR}/${file}" TARGET_DIRECTORY ${target}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

function(corvalin_apply_options target)
  target_compile_options(${target} PRIVATE ${CORVALIN_WARNINGS})
  if(CORVALIN_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                            -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(CORVALIN_FUZZ)
    # Coverage for libFuzzer. Clang 14 cannot emit coroutines that carry both the coverage tables
    # and UBSan's function-type check ("Cannot represent a difference across sections"), so that
    # one check is left out of the fuzz build.
    target_compile_options(${target} PUBLIC -fsanitize=fuzzer-no-link -fno-sanitize=function)
  endif()
  if(CORVALIN_TSAN)
    target_compile_options(${target} PUBLIC -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=thread)
  endif()
endfunction()

# corvalin_layer(<target> <folder> [<layers it depends on>...])
function(corvalin_layer target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp"
                                              "${PROJECT_SOURCE_DIR}/${folder}/*.c")
  if(NOT sources)
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}" ${CORVALIN_INCLUDES_${target}})
  target_compile_definitions(${target} PUBLIC
      CORVALIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      CORVALIN_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
  foreach(dep ${ARGN})
    if(TARGET ${dep})
      target_link_libraries(${target} PUBLIC ${dep})
    endif()
  endforeach()
  target_link_libraries(${target} PUBLIC ${CORVALIN_LIBS_${target}})
  corvalin_apply_options(${target})
  corvalin_unity(${target})
  set(CORVALIN_LAYERS "${CORVALIN_LAYERS};${target}" CACHE INTERNAL "")
  set(CORVALIN_FOLDER_${folder} ${target} CACHE INTERNAL "")
endfunction()

# corvalin_proto_layer(<target> <folder> [<layers it depends on>...]): a layer whose library is the
# classes protoc generates from <folder>/*.proto plus the folder's own .cpp files. Schemas are named
# from <folder> itself (an import reads "user_info.proto", and the bare name is what each file's
# descriptor carries); the classes land in the build tree under <folder>/ and are included as
# "<folder>/<name>.pb.h". A schema that declares a service also gets its gRPC stubs
# ("<folder>/<name>.grpc.pb.h"): those are compiled here once, and only this layer links gRPC.
function(corvalin_proto_layer target folder)
  file(GLOB schemas CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.proto")
  file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
  set(out "${PROJECT_BINARY_DIR}/${folder}")
  file(MAKE_DIRECTORY "${out}")
  set(generated "")
  set(uses_grpc FALSE)
  foreach(schema ${schemas})
    get_filename_component(name ${schema} NAME_WE)
    set(outputs "${out}/${name}.pb.h" "${out}/${name}.pb.cc")
    set(grpc_args "")
    file(STRINGS ${schema} services REGEX "^service ")
    if(services)
      set(uses_grpc TRUE)
      list(APPEND outputs "${out}/${name}.grpc.pb.h" "${out}/${name}.grpc.pb.cc")
      set(grpc_args --grpc_out "${out}" "--plugin=protoc-gen-grpc=$<TARGET_FILE:gRPC::grpc_cpp_plugin>")
    endif()
    # Every schema of the folder is a dependency: an imported file's change regenerates its importers.
    add_custom_command(
      OUTPUT ${outputs}
      COMMAND protobuf::protoc --cpp_out "${out}" ${grpc_args} -I "${PROJECT_SOURCE_DIR}/${folder}" "${schema}"
      DEPENDS ${schemas} protobuf::protoc
      COMMENT "Generating the classes of ${folder}/${name}.proto"
      VERBATIM)
    list(APPEND generated ${outputs})
  endforeach()
  add_library(${target} STATIC ${schemas} ${generated} ${sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}")
  target_link_libraries(${target} PUBLIC protobuf::libprotobuf ${ARGN})
  if(uses_grpc)
    target_link_libraries(${target} PUBLIC gRPC::grpc++)
  endif()
  corvalin_apply_options(${target})
  # Generated code is the generator's: our warnings are not its to meet. It is compiled file by file.
  set_source_files_properties(${generated} PROPERTIES COMPILE_OPTIONS "-w" SKIP_UNITY_BUILD_INCLUSION ON)
  corvalin_unity(${target})
  set(CORVALIN_LAYERS "${CORVALIN_LAYERS};${target}" CACHE INTERNAL "")
  set(CORVALIN_FOLDER_${folder} ${target} CACHE INTERNAL "")
endfunction()

function(corvalin_link_each_other)
  foreach(a ${ARGN})
    if(NOT TARGET ${a})
      continue()
    endif()
    foreach(b ${ARGN})
      if(TARGET ${b} AND NOT a STREQUAL b)
        target_link_libraries(${a} PUBLIC ${b})
      endif()
    endforeach()
    # A chain of references can run through several of the libraries (ui -> core -> net -> ui);
    # CMake's default of repeating a cycle twice is not enough for every link line.
    set_property(TARGET ${a} PROPERTY LINK_INTERFACE_MULTIPLICITY 4)
  endforeach()
endfunction()

function(corvalin_existing_layers out)
  set(result "")
  foreach(l ${CORVALIN_LAYERS})
    if(TARGET ${l})
      list(APPEND result ${l})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# tests/<folder>/**.cpp -> <folder>_tests, linked against every layer (tests may build fixtures
# from the stand-ins and devservices).
function(corvalin_tests)
  corvalin_existing_layers(layers)
  # The players' clips are made once, before the tests that stream or open them (scripts/make-clips).
  set(clips "${PROJECT_BINARY_DIR}/clips")
  add_test(NAME make_clips COMMAND "${PROJECT_SOURCE_DIR}/scripts/make-clips" "${clips}")
  set_tests_properties(make_clips PROPERTIES FIXTURES_SETUP clips)
  # Only the clip helper needs to know where they are.
  set_source_files_properties("${PROJECT_SOURCE_DIR}/tests/support/TestVideos.cpp" PROPERTIES COMPILE_DEFINITIONS
      "CORVALIN_CLIPS_DIR=\"${clips}\";CORVALIN_MAKE_CLIPS=\"${PROJECT_SOURCE_DIR}/scripts/make-clips\"")
  file(GLOB dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/*")
  foreach(dir ${dirs})
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    get_filename_component(name ${dir} NAME)
    if(name STREQUAL "data" OR name STREQUAL "support")
      continue()
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    file(GLOB_RECURSE support CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/support/*.cpp")
    if(NOT sources)
      continue()
    endif()
    add_executable(${name}_tests ${sources} ${support})
    target_link_libraries(${name}_tests PRIVATE ${layers} PkgConfig::CPPHTTPLIB GTest::gmock GTest::gtest_main)
    if(name STREQUAL "app")
      # The host's tests also run the real binary, as a user would.
      target_link_libraries(${name}_tests PRIVATE corvalin_host)
      add_dependencies(${name}_tests corvalin-vr)
      target_compile_definitions(${name}_tests PRIVATE CORVALIN_HOST_BINARY="$<TARGET_FILE:corvalin-vr>")
    endif()
    target_compile_definitions(${name}_tests PRIVATE
        CORVALIN_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
    corvalin_apply_options(${name}_tests)
    corvalin_unity(${name}_tests)
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "CORVALIN_TEST=1" FIXTURES_REQUIRED clips)
  endforeach()
endfunction()

function(corvalin_benchmarks)
  if(NOT benchmark_FOUND)
    message(STATUS "Google Benchmark not found: benchmarks are not built")
    return()
  endif()
  corvalin_existing_layers(layers)
  file(GLOB dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/bench/*")
  foreach(dir ${dirs})
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    get_filename_component(name ${dir} NAME)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    if(NOT sources)
      continue()
    endif()
    add_executable(${name}_bench ${sources})
    set_target_properties(${name}_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bench")
    target_link_libraries(${name}_bench PRIVATE ${layers} benchmark::benchmark_main)
    target_compile_definitions(${name}_bench PRIVATE
        CORVALIN_CLIPS_DIR="${PROJECT_BINARY_DIR}/clips"
        CORVALIN_MAKE_CLIPS="${PROJECT_SOURCE_DIR}/scripts/make-clips")
    corvalin_apply_options(${name}_bench)
  endforeach()
endfunction()
