# Language files: committed INI text, carried as RCDATA resources under the numeric ids the
# program extracts (":/res/RCDATA/<id>"). One "id file" pair per language.
set(_lang_table
    184 English.ini)

set(_lang_files)
list(LENGTH _lang_table _lang_count)
math(EXPR _lang_last "${_lang_count} - 1")
foreach(_i RANGE 0 ${_lang_last} 2)
  math(EXPR _j "${_i} + 1")
  list(GET _lang_table ${_i} _id)
  list(GET _lang_table ${_j} _file)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/${_file} PROPERTIES QT_RESOURCE_ALIAS ${_id})
  list(APPEND _lang_files ${CMAKE_CURRENT_LIST_DIR}/${_file})
endforeach()
qt_add_resources(corvane_app corvane_lang PREFIX /res/RCDATA BASE ${CMAKE_CURRENT_LIST_DIR}
                 FILES ${_lang_files})
