# Installs the build under a scratch prefix and checks what a user's machine
# gets: the program folder, the links on PATH, the shipped data, the desktop
# files (validated when the validators are present), and that the installed
# command-line tool designs the installed example.
#   -DBUILD=<build dir> -DWORK=<scratch dir> -DUI=ON|OFF
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/usr")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(rc)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()

set(expected
  bin/velmora lib/velmora/velmora lib/velmora/Sorvik share/polkit-1/actions/org.orvane.velmora.update.policy
  share/velmora/kelvaro/pipes_branch.csv share/velmora/kelvaro/examples/villa_alta.bra
  share/velmora/marulet/examples share/velmora/tosquin/examples share/velmora/budget/examples)
if(UI)
  list(APPEND expected
    bin/velmora-apps bin/velmora-kelvaro bin/velmora-marulet bin/velmora-tosquin bin/velmora-budget
    lib/velmora/Velmora_Apps lib/velmora/Quenby lib/velmora/Kelvaro/Kelvaro
    lib/velmora/Marulet/Marulet lib/velmora/Tosquin/Tosquin lib/velmora/Budget/budget
    share/mime/packages/velmora.xml share/velmora/translations/velmora_es.qm)
  foreach(app apps kelvaro marulet tosquin budget)
    list(APPEND expected share/applications/org.velmora.${app}.desktop
         share/icons/hicolor/48x48/apps/org.velmora.${app}.png
         share/icons/hicolor/scalable/apps/org.velmora.${app}.svg
         share/metainfo/org.velmora.${app}.metainfo.xml)
  endforeach()
endif()
foreach(f IN LISTS expected)
  if(NOT EXISTS "${prefix}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
# The links on PATH are relative, so the tree works wherever it is unpacked.
file(READ_SYMLINK "${prefix}/bin/velmora" link)
if(NOT link STREQUAL "../lib/velmora/velmora")
  message(FATAL_ERROR "bin/velmora links to '${link}'")
endif()

# The installed tool on the installed example, with a scratch copy of the
# installed reference data.
file(MAKE_DIRECTORY "${WORK}/db")
file(GLOB shipped "${prefix}/share/velmora/kelvaro/*.*")
file(COPY ${shipped} DESTINATION "${WORK}/db")
execute_process(COMMAND "${prefix}/bin/velmora" kelvaro calc "${prefix}/share/velmora/kelvaro/examples/villa_alta.bra"
                        --data "${WORK}/db" --csv "${WORK}/villa_alta.csv"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc OR NOT EXISTS "${WORK}/villa_alta.csv")
  message(FATAL_ERROR "installed velmora kelvaro calc failed (${rc}): ${out}${err}")
endif()

if(UI)
  find_program(DESKTOP_VALIDATE desktop-file-validate)
  find_program(APPSTREAMCLI appstreamcli)
  find_program(UPDATE_MIME update-mime-database)
  if(DESKTOP_VALIDATE)
    file(GLOB desktops "${prefix}/share/applications/*.desktop")
    execute_process(COMMAND ${DESKTOP_VALIDATE} ${desktops} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(rc OR out OR err)
      message(FATAL_ERROR "desktop-file-validate: ${out}${err}")
    endif()
  endif()
  if(APPSTREAMCLI)
    file(GLOB metainfos "${prefix}/share/metainfo/*.xml")
    foreach(m IN LISTS metainfos)
      execute_process(COMMAND ${APPSTREAMCLI} validate --pedantic --no-net "${m}"
                      RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
      if(rc OR out MATCHES "(^|\n)[EWIP]: ")
        message(FATAL_ERROR "appstreamcli validate --pedantic ${m}: ${out}${err}")
      endif()
    endforeach()
  endif()
  if(UPDATE_MIME)
    execute_process(COMMAND ${UPDATE_MIME} "${prefix}/share/mime" RESULT_VARIABLE rc ERROR_VARIABLE err)
    file(READ "${prefix}/share/mime/globs2" globs)
    foreach(pair "kelvaro:bra" "marulet:sew" "tosquin:lin" "budget:bfl" "survey:sur")
      string(REPLACE ":" ";" p "${pair}")
      list(GET p 0 type)
      list(GET p 1 ext)
      if(rc OR NOT globs MATCHES "application/x-velmora-${type}:\\*\\.${ext}")
        message(FATAL_ERROR "update-mime-database: *.${ext} is not application/x-velmora-${type} ${err}")
      endif()
    endforeach()
  endif()
endif()
file(REMOVE_RECURSE "${WORK}")
