# Fills site/ with the page: the minimal one here, then every file of the
# top-level web/ folder (the real page, its manifest and worker) over it.
file(COPY "${SRC}/cmake/web/site/" DESTINATION "${DEST}")
if(IS_DIRECTORY "${SRC}/web")
  file(COPY "${SRC}/web/" DESTINATION "${DEST}")
endif()
