# Pictures drawn at build time by our own generator (tools/picgen) from the table in
# PictureTable.h, carried as ":/res/BITMAP/<name>", ":/res/ICON/<name>" and ":/res/RCDATA/<id>".
set(_pic_table ${CMAKE_CURRENT_LIST_DIR}/PictureTable.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_pic_table})

file(GLOB _picgen_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/picgen/*.cpp
     ${CMAKE_SOURCE_DIR}/tools/picgen/*.h)
add_executable(picgen ${_picgen_src})
corvane_include_folders(picgen PRIVATE tools/picgen resources/pictures)
target_link_libraries(picgen PRIVATE Qt6::Gui corvane_warnings)

# The generator's outputs, from the first two fields of each table row.
set(_pic_dir ${CMAKE_CURRENT_BINARY_DIR}/pictures)
set(_pic_files)
file(STRINGS ${_pic_table} _pic_rows REGEX "^ *{Kind::(Bitmap|Icon|Jpeg), \"[^\"]+\"")
foreach(_row IN LISTS _pic_rows)
  string(REGEX MATCH "Kind::(Bitmap|Icon|Jpeg), \"([^\"]+)\"" _ "${_row}")
  if(CMAKE_MATCH_1 STREQUAL "Bitmap")
    set(_folder BITMAP)
  elseif(CMAKE_MATCH_1 STREQUAL "Icon")
    set(_folder ICON)
  else()
    set(_folder RCDATA)
  endif()
  list(APPEND _pic_files ${_pic_dir}/res/${_folder}/${CMAKE_MATCH_2})
  if(NOT _folder STREQUAL "ICON")
    list(APPEND _pic_files ${_pic_dir}/res/${_folder}/${CMAKE_MATCH_2}@2x)
  endif()
endforeach()

add_custom_command(
  OUTPUT ${_pic_files}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:picgen> ${_pic_dir}
  DEPENDS picgen
  COMMENT "Drawing the program's pictures"
  VERBATIM)
qt_add_resources(corvane_app corvane_pictures PREFIX / BASE ${_pic_dir} FILES ${_pic_files})

# A sheet of every control and picture, for looking at the skin (built on request).
add_executable(picsheet EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/picsheet/main.cpp)
target_link_libraries(picsheet PRIVATE corvane_app corvane_warnings)
corvane_include_folders(picsheet PRIVATE resources/pictures)
