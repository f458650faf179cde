# Runs lupdate over the sources the programs' windows are built from.
#   -DLUPDATE=<lupdate> -DSOURCE_DIR=<source tree> -DMODE=update
#       brings every translations/velmora_*.ts up to date (new texts unfinished,
#       texts no longer in the sources dropped);
#   -DMODE=check -DWORK=<scratch dir>
#       updates scratch copies and fails, naming them, when any text of the
#       sources is missing from a translation file or unfinished there.
set(folders common terrain qtcommon kelvaro marulet tosquin budget launcher quenby)
set(sources)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE found "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
  list(FILTER found EXCLUDE REGEX "/(tests|bench|fuzz)/")
  list(FILTER found EXCLUDE REGEX "/cli_commands\\.cpp$")
  list(APPEND sources ${found})
endforeach()
list(SORT sources)
# The engines' spellings (common/translate.h) are Qt's own to lupdate.
set(options -silent -locations none -I "${SOURCE_DIR}" -no-obsolete -extensions cpp,h
    -tr-function-alias "translate+=vtr,QT_TRANSLATE_NOOP+=VT_NOOP")

file(GLOB ts_files "${SOURCE_DIR}/translations/velmora_*.ts")
if(NOT ts_files)
  message(FATAL_ERROR "no translations/velmora_*.ts")
endif()

if(MODE STREQUAL "update")
  foreach(ts IN LISTS ts_files)
    execute_process(COMMAND "${LUPDATE}" ${options} ${sources} -ts "${ts}" RESULT_VARIABLE rc)
    if(rc)
      message(FATAL_ERROR "lupdate failed on ${ts}")
    endif()
  endforeach()
  return()
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(problems "")
foreach(ts IN LISTS ts_files)
  get_filename_component(name "${ts}" NAME)
  file(COPY "${ts}" DESTINATION "${WORK}")
  execute_process(COMMAND "${LUPDATE}" ${options} ${sources} -ts "${WORK}/${name}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc)
    message(FATAL_ERROR "lupdate failed on ${name}: ${out}${err}")
  endif()
  file(READ "${WORK}/${name}" text)
  # One list item per message; a message that lupdate found in the sources
  # without a finished translation is marked "unfinished".
  string(REPLACE ";" "\\;" text "${text}")
  string(REPLACE "<context>" ";<context>" text "${text}")
  string(REPLACE "<message" ";<message" text "${text}")
  set(context "")
  set(count 0)
  foreach(item IN LISTS text)
    if(item MATCHES "^<context>[ \t\r\n]*<name>([^<]*)</name>")
      set(context "${CMAKE_MATCH_1}")
    elseif(item MATCHES "^<message" AND item MATCHES "type=\"unfinished\"")
      string(REGEX MATCH "<source>([^<]*)</source>" source "${item}")
      string(APPEND problems "\n  ${name}: ${context}: \"${CMAKE_MATCH_1}\"")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  if(count GREATER 0)
    string(APPEND problems "\n  (${count} in ${name})")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "texts without a finished translation (build the target velmora_lupdate, "
                      "translate them in translations/, see README):${problems}")
endif()
