# The windowed module: SDL2 window and input (engine/platform), OpenGL 3.3
# drawing through libepoxy (engine/render), text through SDL2_ttf, the debug
# overlay through Dear ImGui's SDL2/OpenGL3 backends, PNG writing through stb.
pkg_check_modules(CLAW_RENDER_DEPS REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf epoxy freetype2)
find_library(CLAW_IMGUI_LIB NAMES imgui REQUIRED)
find_library(CLAW_STB_LIB NAMES stb REQUIRED)
find_path(CLAW_IMGUI_INCLUDE imgui.h PATH_SUFFIXES imgui REQUIRED)
find_path(CLAW_STB_INCLUDE stb_image_write.h PATH_SUFFIXES stb REQUIRED)

file(GLOB_RECURSE CLAW_RENDER_SOURCES CONFIGURE_DEPENDS engine/platform/*.cpp engine/render/*.cpp)
add_library(claw_render OBJECT ${CLAW_RENDER_SOURCES})
target_include_directories(claw_render PRIVATE ${CLAW_IMGUI_INCLUDE} ${CLAW_IMGUI_INCLUDE}/backends ${CLAW_STB_INCLUDE})
target_link_libraries(claw_render PUBLIC claw_engine PkgConfig::CLAW_RENDER_DEPS)

list(APPEND CLAW_EXTRA_OBJECTS $<TARGET_OBJECTS:claw_render>)
list(APPEND CLAW_EXTRA_LIBS ${CLAW_IMGUI_LIB} ${CLAW_STB_LIB} PkgConfig::CLAW_RENDER_DEPS)
