# The web outputs, all linked from the same compiled objects:
#   node/clawcrane.js        the game under node, same command line as the desktop program
#   node/clawcrane_tests.js  the test suite under node
#   site/                    the page, clawcrane.js/.wasm and the packed assets
enable_language(C)
add_library(claw_web_node STATIC cmake/web/NodeProcess.c)
set_target_properties(clawcrane PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CLAW_WEB_OUT}/node")
target_link_libraries(clawcrane PRIVATE claw_web_node)
target_link_options(clawcrane PRIVATE ${CLAW_WEB_LINK_NODE})
set_property(TARGET clawcrane APPEND PROPERTY LINK_DEPENDS ${CLAW_WEB_LINK_NODE_DEPENDS})
# node/clawcrane runs it like the desktop program (the tests start it so).
file(MAKE_DIRECTORY "${CLAW_WEB_OUT}/node")
file(COPY_FILE "${CMAKE_CURRENT_LIST_DIR}/clawcrane.in" "${CLAW_WEB_OUT}/node/clawcrane")
file(CHMOD "${CLAW_WEB_OUT}/node/clawcrane" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

add_executable(clawcrane_site app/Main.cpp $<TARGET_OBJECTS:claw_app>)
target_link_libraries(clawcrane_site PRIVATE claw_all)
set_target_properties(clawcrane_site PROPERTIES OUTPUT_NAME clawcrane RUNTIME_OUTPUT_DIRECTORY "${CLAW_WEB_OUT}/site")
target_link_options(clawcrane_site PRIVATE ${CLAW_WEB_LINK_SITE})
file(GLOB_RECURSE CLAW_ASSET_FILES CONFIGURE_DEPENDS assets/*)
set(CLAW_SITE_ASSETS_STAMP "${CLAW_WEB_OUT}/site-assets.stamp")
add_custom_command(OUTPUT "${CLAW_SITE_ASSETS_STAMP}"
  COMMAND "${CMAKE_SOURCE_DIR}/scripts/web-assets.sh" "${CMAKE_SOURCE_DIR}/assets"
          "${CMAKE_SOURCE_DIR}/cmake/web/FontGlyphs.txt" "${CLAW_WEB_OUT}/site-assets"
  COMMAND ${CMAKE_COMMAND} -E touch "${CLAW_SITE_ASSETS_STAMP}"
  DEPENDS ${CLAW_ASSET_FILES} "${CMAKE_SOURCE_DIR}/cmake/web/FontGlyphs.txt" "${CMAKE_SOURCE_DIR}/scripts/web-assets.sh"
  COMMENT "Laying out the site's assets with the fonts cut down")
# The site's content is fixed when it is built, so its build checks it and
# its start-up does not (app/Main.cpp): the node program starts on the asset
# folder (so a fault is named in the file as written), then on the laid-out
# copy, the very files the package holds, and checks all of it as any start
# does; a content error fails the build, naming the file and the place.
set(CLAW_SITE_CHECKED_STAMP "${CLAW_WEB_OUT}/site-assets-checked.stamp")
set(CLAW_SITE_CHECK_DATA "${CLAW_WEB_OUT}/site-check-data")
add_custom_command(OUTPUT "${CLAW_SITE_CHECKED_STAMP}"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${CLAW_SITE_CHECK_DATA}"
  COMMAND node "${CLAW_WEB_OUT}/node/clawcrane.js" --headless --frames 0 --date none
          --assets "${CMAKE_SOURCE_DIR}/assets" --data-dir "${CLAW_SITE_CHECK_DATA}"
  COMMAND node "${CLAW_WEB_OUT}/node/clawcrane.js" --headless --frames 0 --date none
          --assets "${CLAW_WEB_OUT}/site-assets" --data-dir "${CLAW_SITE_CHECK_DATA}"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${CLAW_SITE_CHECK_DATA}"
  COMMAND ${CMAKE_COMMAND} -E touch "${CLAW_SITE_CHECKED_STAMP}"
  DEPENDS "${CLAW_SITE_ASSETS_STAMP}" clawcrane
  COMMENT "Checking the site's content")
add_custom_target(clawcrane_site_assets DEPENDS "${CLAW_SITE_CHECKED_STAMP}")
add_dependencies(clawcrane_site clawcrane_site_assets)
target_compile_definitions(clawcrane_site PRIVATE CLAW_CONTENT_CHECKED_AT_BUILD)
set_property(TARGET clawcrane_site APPEND PROPERTY LINK_DEPENDS "${CLAW_SITE_CHECKED_STAMP}" ${CLAW_WEB_LINK_SITE_DEPENDS})

# The page. A top-level web/ folder, where there is one, holds the real page
# and what goes with it, laid out by scripts/web-site.sh; without it the
# minimal page of cmake/web/site is copied.
file(GLOB_RECURSE CLAW_PAGE_FILES CONFIGURE_DEPENDS cmake/web/site/* web/* scripts/web-site.sh)
add_custom_target(clawcrane_page ALL
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR} -DDEST=${CLAW_WEB_OUT}/site -P ${CMAKE_SOURCE_DIR}/cmake/web/CopyPage.cmake
  DEPENDS ${CLAW_PAGE_FILES} clawcrane_site
  COMMENT "Copying the page into site/")

if(CLAW_BUILD_TESTS)
  enable_testing()
  file(GLOB_RECURSE TEST_SOURCES CONFIGURE_DEPENDS tests/*.cpp)
  list(FILTER TEST_SOURCES EXCLUDE REGEX "/tests/fuzz/")  # libFuzzer harnesses: desktop only
  add_executable(clawcrane_tests ${TEST_SOURCES} $<TARGET_OBJECTS:claw_app>)
  target_link_libraries(clawcrane_tests PRIVATE claw_all GTest::gtest GTest::gmock GTest::gtest_main claw_web_node)
  target_include_directories(clawcrane_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_compile_definitions(clawcrane_tests PRIVATE CLAW_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  set_target_properties(clawcrane_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CLAW_WEB_OUT}/node")
  target_link_options(clawcrane_tests PRIVATE ${CLAW_WEB_LINK_NODE})
  set_property(TARGET clawcrane_tests APPEND PROPERTY LINK_DEPENDS ${CLAW_WEB_LINK_NODE_DEPENDS})
  # One node process per shard (each start compiles the whole module), run side by side.
  set(CLAW_WEB_TEST_SHARDS 4 CACHE STRING "Node processes the web test suite is split into")
  math(EXPR last "${CLAW_WEB_TEST_SHARDS} - 1")
  foreach(i RANGE ${last})
    add_test(NAME web_tests_${i}
      COMMAND node "${CLAW_WEB_OUT}/node/clawcrane_tests.js" "--gtest_filter=-${CLAW_WEB_TEST_EXCLUDE}" --gtest_brief=1)
    set_tests_properties(web_tests_${i} PROPERTIES ENVIRONMENT
      "GTEST_TOTAL_SHARDS=${CLAW_WEB_TEST_SHARDS};GTEST_SHARD_INDEX=${i};CLAW_TEST_BINARY_DIR=${CLAW_WEB_OUT}/node")
  endforeach()
  # An uncaught exception is told by its type and message, not as a bare
  # WebAssembly exception: the test throws one and the run's output is read.
  add_test(NAME web_uncaught_exception
    COMMAND node "${CLAW_WEB_OUT}/node/clawcrane_tests.js" "--gtest_filter=UncaughtException.*")
  set_tests_properties(web_uncaught_exception PROPERTIES
    ENVIRONMENT "CLAW_THROW_UNCAUGHT=1;CLAW_TEST_BINARY_DIR=${CLAW_WEB_OUT}/node"
    PASS_REGULAR_EXPRESSION "instance of 'std::[_0-9a-z:]*runtime_error'[\r\n]+  what\\(\\):  boom at start")
endif()
