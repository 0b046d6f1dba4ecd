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
# .data (the assets, mounted at /assets) next to our own page, manifest and icons.
function(cortado_web_page target)
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CORTADO_ROOT}/assets/*)
  target_link_options(${target} PRIVATE
    -sUSE_GLFW=3 -lopenal -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_RUNTIME_METHODS=ccall -sEXIT_RUNTIME=0
    "--preload-file=${CORTADO_ROOT}/assets@/assets")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets})
  set(page_dir ${CORTADO_ROOT}/src/main/web)
  file(GLOB page_files CONFIGURE_DEPENDS ${page_dir}/*)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} $<TARGET_FILE_DIR:${target}>
    COMMENT "web: the page next to the game")
endfunction()
