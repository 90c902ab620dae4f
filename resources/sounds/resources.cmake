# WAVE sounds, synthesised at build time by the resource generator (":/res/WAVE/<id>").
file(GLOB _resgen_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/resgen/*.cpp)
add_executable(resgen ${_resgen_src})
corvane_include_folders(resgen PRIVATE tools/resgen)
target_link_libraries(resgen PRIVATE corvane_warnings)

set(_wave_dir ${CMAKE_CURRENT_BINARY_DIR}/sounds)
set(_wave_ids 228 268 331 332 400)
set(_wave_files)
foreach(_id ${_wave_ids})
  list(APPEND _wave_files ${_wave_dir}/${_id})
endforeach()
add_custom_command(OUTPUT ${_wave_files}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${_wave_dir}
                   COMMAND resgen ${_wave_dir}
                   DEPENDS resgen
                   COMMENT "Synthesising the WAVE resources")
add_custom_target(corvane_sounds_generated DEPENDS ${_wave_files})
qt_add_resources(corvane_app corvane_sounds PREFIX /res/WAVE BASE ${_wave_dir} FILES ${_wave_files})
add_dependencies(corvane_app corvane_sounds_generated)
