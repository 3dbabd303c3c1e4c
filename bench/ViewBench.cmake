# The view benchmark: a thread drawing on a live window while the Qt view
# shows it, against the same drawing without the view. Included from
# bench/CMakeLists.txt; needs the view (VORLIX_BUILD_VIEW).
if(TARGET vorlix_view)
  add_executable(vorlix_view_bench ${CMAKE_CURRENT_LIST_DIR}/ViewBench.cpp)
  target_link_libraries(vorlix_view_bench PRIVATE vorlix_view)

  # The application calculating on every core beside the view: the GUI
  # timer's lateness and how long closing a calculating window takes.
  add_executable(vorlix_responsiveness_bench ${CMAKE_CURRENT_LIST_DIR}/ResponsivenessBench.cpp)
  target_link_libraries(vorlix_responsiveness_bench PRIVATE vorlix_view vorlix_scenario_lib)
endif()
