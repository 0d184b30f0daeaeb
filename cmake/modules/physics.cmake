# Rigid-body physics runs on Bullet; only engine/physics includes its headers.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(claw_engine PUBLIC PkgConfig::BULLET)
