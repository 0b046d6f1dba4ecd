# The browser build (emscripten; the `web` preset). Debian's header-only libraries are reached
# through a folder of links, because -I/usr/include would pull glibc's headers over emscripten's.

set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
foreach(dir glm nlohmann stb CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "web: /usr/include/${dir} is missing; run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${web_include}/${dir} SYMBOLIC)
endforeach()
include_directories(SYSTEM ${web_include})

# find_package(glm) and find_package(nlohmann_json) find these instead of the native configs.
set(web_configs ${CMAKE_BINARY_DIR}/web-configs)
foreach(package glm nlohmann_json)
  file(WRITE ${web_configs}/${package}/${package}Config.cmake "set(${package}_FOUND TRUE)\n")
  set(${package}_DIR ${web_configs}/${package} CACHE PATH "" FORCE)
endforeach()
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)

# No exceptions (emscripten's default: a throw aborts). The engine never throws on content or
# saves; wasm exceptions are no way out because their unwinding would run the destructors of
# main's locals when the browser's frame loop takes over.

# cortado_web_page(target): links `target` as the browser game. Out come <target>.js, .wasm and
# .data (the assets, mounted at /assets) next to our own page, manifest and icons. Call it in
# the folder of `target`, which is where the page goes.
function(cortado_web_page target)
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CORTADO_ROOT}/assets/*)
  target_link_options(${target} PRIVATE
    -sUSE_GLFW=3 -lopenal -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_RUNTIME_METHODS=ccall -sEXIT_RUNTIME=0
    "--preload-file=${CORTADO_ROOT}/assets@/assets")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets})
  # Copied whenever a page file changes, not only when the game is linked again.
  file(GLOB page_files CONFIGURE_DEPENDS ${CORTADO_ROOT}/src/main/web/*)
  list(FILTER page_files EXCLUDE REGEX "\\.in$")
  set(copies)
  foreach(file ${page_files})
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy ${file} ${CMAKE_CURRENT_BINARY_DIR}/${name} DEPENDS ${file})
    list(APPEND copies ${CMAKE_CURRENT_BINARY_DIR}/${name})
  endforeach()
  add_custom_target(${target}_page ALL DEPENDS ${copies})
  # The service worker names the build it belongs to, so it is written after the game and page.
  add_custom_target(${target}_worker ALL
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_CURRENT_BINARY_DIR}
            -DTEMPLATE=${CORTADO_ROOT}/src/main/web/service-worker.js.in
            -P ${CORTADO_ROOT}/cmake/WebWorker.cmake
    VERBATIM)
  add_dependencies(${target}_worker ${target} ${target}_page)
endfunction()

# Debian's emscripten ships a C++ library with only <experimental/coroutine>; its compiler warns
# at every co_await that the experimental types are deprecated, with nothing else to use.
add_compile_options(-Wno-deprecated-experimental-coroutine)
