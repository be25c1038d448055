# The real-window backend: GTK 3 windows showing the platform's own drawing. Built when the GTK
# development files are there; without them the platform is headless only.
pkg_check_modules(ARDV_GTK IMPORTED_TARGET GLOBAL gtk+-3.0)
if(ARDV_GTK_FOUND)
  file(GLOB ARDV_GTK_BACKEND_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/gtk/*.cpp)
  target_sources(platform PRIVATE ${ARDV_GTK_BACKEND_SOURCES})
  # Compiled alone: the backend's state holds types of the file's own.
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/gtk/gtk_backend.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  target_link_libraries(platform PRIVATE PkgConfig::ARDV_GTK)
  target_compile_definitions(platform PUBLIC ARDV_HAVE_GTK=1)
else()
  target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/no_window_system.cpp)
endif()
