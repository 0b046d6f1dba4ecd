# Shared build rules. Sources are found by folder so that adding a file needs no CMake edit.

set(CORTADO_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

# What every unit test runs with: the assets, and offscreen drawing on Mesa's software GL ES 3
# with two drawing threads and no shader cache (whose writer thread Mesa ends in its exit
# handlers, while the leak checker stops the threads for its scan; the cache would also leave
# files in the home folder). Given through `env` as the tests' launcher, because
# gtest_discover_tests passes only the first entry of a list-valued ENVIRONMENT property.
set(CORTADO_TEST_LAUNCHER env "CORTADO_ASSETS=${CORTADO_ROOT}/assets" MESA_GLES_VERSION_OVERRIDE=3.0
  LP_NUM_THREADS=2 MESA_SHADER_CACHE_DISABLE=true)

add_library(cortado_warnings INTERFACE)
target_compile_options(cortado_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wno-missing-field-initializers>)

# Backend files by name: Web* builds only for the browser; the native backends never do. GLFW
# and OpenAL serve both (emscripten brings its own), so GlfwWindow and AlAudio build everywhere.
set(CORTADO_NATIVE_ONLY "/(Sqlite|OpenAl|Egl|Posix|Native)[A-Za-z]*\\.cpp$")
set(CORTADO_WEB_ONLY "/Web[A-Za-z]*\\.cpp$")

function(cortado_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(EMSCRIPTEN)
    list(FILTER found EXCLUDE REGEX "${CORTADO_NATIVE_ONLY}")
  else()
    list(FILTER found EXCLUDE REGEX "${CORTADO_WEB_ONLY}")
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
