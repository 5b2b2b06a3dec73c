# Writes OUTPUT: the manual pages PAGES (separated by commas) as plain ASCII text, one after another.
string(REPLACE "," ";" PAGES "${PAGES}")
set(text "")
foreach(page IN LISTS PAGES)
  execute_process(COMMAND ${GROFF} -t -man -Tascii -P-cbou -rLL=78n -rHY=0 ${page}
    OUTPUT_VARIABLE rendered RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "groff could not render ${page}")
  endif()
  string(APPEND text "${rendered}")
endforeach()
file(WRITE ${OUTPUT} "${text}")
