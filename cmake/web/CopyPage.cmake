# Fills site/ with the page: the phone page of the top-level web/ folder, laid
# out (and its offline cache stamped) by scripts/web-site.sh, where there is
# one; else the minimal page here.
if(IS_DIRECTORY "${SRC}/web" AND EXISTS "${SRC}/scripts/web-site.sh")
  execute_process(COMMAND bash "${SRC}/scripts/web-site.sh" "${DEST}" WORKING_DIRECTORY "${SRC}"
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "scripts/web-site.sh failed")
  endif()
else()
  file(COPY "${SRC}/cmake/web/site/" DESTINATION "${DEST}")
endif()
