# Run by zumlet_ui_folder: fails when a file of DIR includes a header of a ui/ folder that is not
# in ALLOWED (comma-separated) or looks a widget of the main window up by its name; touches STAMP
# otherwise.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" allowed "${ALLOWED}")
file(GLOB files ${DIR}/*.h ${DIR}/*.cpp)
foreach(file IN LISTS files)
  file(STRINGS ${file} includes REGEX "^#include \"ui/[a-z_]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"ui/([a-z_]+)/.*" "\\1" folder "${line}")
    if(NOT folder IN_LIST allowed)
      message(FATAL_ERROR "${file}: ${line}\n  this folder may include ui/{${ALLOWED}} only: "
        "a screen reports to another screen by a signal, connected in ui/main_window/screens.cpp")
    endif()
  endforeach()
  file(STRINGS ${file} lookups REGEX "mainWindow[.]findChild")
  if(lookups)
    message(FATAL_ERROR "${file}: ${lookups}\n  a screen does not look up another screen's widgets: "
      "it emits a signal, connected in ui/main_window/screens.cpp")
  endif()
endforeach()
file(TOUCH ${STAMP})
