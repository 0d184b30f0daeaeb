# Rigid-body physics runs on Bullet; only engine/physics includes its headers.
# The web build defines PkgConfig::BULLET itself (cmake/web/Web.cmake).
if(NOT EMSCRIPTEN)
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
endif()
target_link_libraries(claw_engine PUBLIC PkgConfig::BULLET)
