# The libraries of the browser build, under the names the native build finds
# them by. scripts/setup_web builds them from Debian's source packages into
# HP_WEB_PREFIX; the header-only ones are Debian's headers, linked there.
set(HP_WEB_PREFIX "$ENV{HOME}/.cache/hidepoint-web/prefix" CACHE PATH "Libraries built for WebAssembly (./run web sets it)")
if(NOT EXISTS ${HP_WEB_PREFIX}/.built-bullet)
  message(FATAL_ERROR "No WebAssembly libraries in ${HP_WEB_PREFIX}; run scripts/setup_web")
endif()

# The warnings list is GCC's: clang knows no -Wno-restrict, and warns of two
# things GCC leaves alone.
set(HP_WEB_WARNINGS -Wno-unknown-warning-option -Wno-unused-lambda-capture -Wno-overloaded-virtual)
# The game throws and catches (scene files, the console): with WebAssembly's
# own exceptions, which browsers have, a call costs nothing until something
# is thrown, unlike with emscripten's JavaScript ones (-fexceptions).
# emscripten 3.1.6's libc++ predates a few C++20 library parts the game uses;
# compat/ gives them over what it has.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine -isystem ${CMAKE_CURRENT_LIST_DIR}/compat)
add_link_options(-fwasm-exceptions)

function(hp_web_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDE;LIBS;LINK")
  add_library(${target} INTERFACE IMPORTED)
  list(TRANSFORM arg_INCLUDE PREPEND ${HP_WEB_PREFIX}/)
  list(TRANSFORM arg_LIBS PREPEND ${HP_WEB_PREFIX}/lib/lib)
  list(TRANSFORM arg_LIBS APPEND .a)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDE}"
                                             INTERFACE_LINK_LIBRARIES "${arg_LIBS}"
                                             INTERFACE_LINK_OPTIONS "${arg_LINK}")
endfunction()

hp_web_library(SQLite::SQLite3 INCLUDE include LIBS sqlite3)
hp_web_library(nlohmann_json::nlohmann_json INCLUDE include)
hp_web_library(glm::glm INCLUDE include)
hp_web_library(CLI11::CLI11 INCLUDE include)
hp_web_library(Threads::Threads)
hp_web_library(box2d::box2d INCLUDE include LIBS box2d)
hp_web_library(PkgConfig::BULLET INCLUDE include/bullet LIBS BulletDynamics BulletCollision LinearMath)
# The window: Dear ImGui, and emscripten's own GLFW, WebGL 2 and OpenAL.
hp_web_library(PkgConfig::HP_WINDOW INCLUDE include include/imgui include/stb LIBS imgui stb
               LINK -sUSE_GLFW=3 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal)
# The OpenAL headers are included by their bare names, as Debian's pkg-config has it.
set_property(TARGET PkgConfig::HP_WINDOW APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES
             ${EMSCRIPTEN_SYSROOT}/include/AL)
