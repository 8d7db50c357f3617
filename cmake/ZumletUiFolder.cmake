# zumlet_ui_folder(<target> <folder> <allowed folder>...): before <target> builds, checks that
# the files of ui/<folder> include, of ui/, only headers of their own folder and of the allowed
# ones. A screen folder lists none of the other screen folders: a screen reports what happened
# by its signals instead of calling another screen.
set(zumlet_ui_folder_script ${CMAKE_CURRENT_LIST_DIR}/check_ui_includes.cmake)

function(zumlet_ui_folder target folder)
  set(dir ${PROJECT_SOURCE_DIR}/ui/${folder})
  file(GLOB files CONFIGURE_DEPENDS ${dir}/*.h ${dir}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.stamp)
  string(REPLACE ";" "," allowed "${folder};${ARGN}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DDIR=${dir} -DALLOWED=${allowed} -DSTAMP=${stamp} -P ${zumlet_ui_folder_script}
    DEPENDS ${files} ${zumlet_ui_folder_script}
    COMMENT "Checking the includes of ui/${folder}"
    VERBATIM)
  target_sources(${target} PRIVATE ${stamp})
endfunction()
