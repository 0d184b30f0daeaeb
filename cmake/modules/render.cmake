# The windowed module: SDL2 window and input (engine/platform), drawing
# through one GL header (engine/render/Gl.h: OpenGL 3.3 core through libepoxy
# on the desktop, OpenGL ES 3.0 on the web), text through stb_truetype, the
# debug overlay through Dear ImGui's SDL2 and OpenGL 3 / ES 3 backends, PNG
# writing through stb.
file(GLOB_RECURSE CLAW_RENDER_SOURCES CONFIGURE_DEPENDS engine/platform/*.cpp engine/render/*.cpp)
add_library(claw_render OBJECT ${CLAW_RENDER_SOURCES})
if(EMSCRIPTEN)
  enable_language(C)
  add_library(claw_web_stb STATIC cmake/web/stb/StbImplementation.c)
  target_include_directories(claw_web_stb PRIVATE ${CLAW_WEB_STB_INCLUDE})
  target_include_directories(claw_render PRIVATE ${CLAW_WEB_IMGUI_INCLUDE} ${CLAW_WEB_IMGUI_INCLUDE}/backends ${CLAW_WEB_STB_INCLUDE})
  target_compile_definitions(claw_render PRIVATE IMGUI_IMPL_OPENGL_ES3)
  target_link_libraries(claw_render PUBLIC claw_engine claw_web_sdl2)
  list(APPEND CLAW_EXTRA_LIBS ${CLAW_WEB_IMGUI_LIB} claw_web_stb claw_web_sdl2)
else()
  pkg_check_modules(CLAW_RENDER_DEPS REQUIRED IMPORTED_TARGET sdl2 epoxy)
  find_library(CLAW_IMGUI_LIB NAMES imgui REQUIRED)
  find_library(CLAW_STB_LIB NAMES stb REQUIRED)
  find_path(CLAW_IMGUI_INCLUDE imgui.h PATH_SUFFIXES imgui REQUIRED)
  find_path(CLAW_STB_INCLUDE stb_image_write.h PATH_SUFFIXES stb REQUIRED)
  target_include_directories(claw_render PRIVATE ${CLAW_IMGUI_INCLUDE} ${CLAW_IMGUI_INCLUDE}/backends ${CLAW_STB_INCLUDE})
  target_link_libraries(claw_render PUBLIC claw_engine PkgConfig::CLAW_RENDER_DEPS)
  list(APPEND CLAW_EXTRA_LIBS ${CLAW_IMGUI_LIB} ${CLAW_STB_LIB} PkgConfig::CLAW_RENDER_DEPS)
endif()
list(APPEND CLAW_EXTRA_OBJECTS $<TARGET_OBJECTS:claw_render>)
