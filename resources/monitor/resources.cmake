# The monitor program's image (":/res/FDMonitor/232"): what the control panel installs in the
# machine's Windows folder. Raising the version makes panels replace older installed copies.
set(CORVANE_FDMONITOR_VERSION 1.3.0.12)
set(_fdm_dir ${CMAKE_CURRENT_BINARY_DIR}/monitor)
add_custom_command(OUTPUT ${_fdm_dir}/232
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${_fdm_dir}
                   COMMAND fdmonitor-image ${_fdm_dir}/232 ${CORVANE_FDMONITOR_VERSION} corvane-fdmonitor
                   DEPENDS fdmonitor-image
                   COMMENT "Writing the monitor program's image")
add_custom_target(corvane_fdmonitor_image DEPENDS ${_fdm_dir}/232)
qt_add_resources(corvane_app corvane_fdmonitor PREFIX /res/FDMonitor BASE ${_fdm_dir} FILES ${_fdm_dir}/232)
# The program the image names sits beside every executable that may install it.
add_dependencies(corvane_app corvane_fdmonitor_image corvane-fdmonitor)
