# Drawing layer: cairo (image surfaces, PNG), pango (text) and fontconfig (our own font setup).
pkg_check_modules(ARDV_GRAPHICS REQUIRED IMPORTED_TARGET cairo pangocairo pangofc pangoft2 fontconfig)
target_link_libraries(platform PRIVATE PkgConfig::ARDV_GRAPHICS)

# The platform's resources (images, font configuration) are copied beside the library, where
# the library finds them from its own location.
set(ARDV_PLATFORM_RESOURCE_SRC ${CMAKE_SOURCE_DIR}/platform/resources)
set(ARDV_PLATFORM_RESOURCE_DST ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/platform_resources)
file(GLOB ARDV_PLATFORM_RESOURCE_FILES CONFIGURE_DEPENDS ${ARDV_PLATFORM_RESOURCE_SRC}/*.png ${ARDV_PLATFORM_RESOURCE_SRC}/*.conf)
set(ARDV_PLATFORM_RESOURCE_OUTPUTS)
foreach(f ${ARDV_PLATFORM_RESOURCE_FILES})
  get_filename_component(n ${f} NAME)
  add_custom_command(OUTPUT ${ARDV_PLATFORM_RESOURCE_DST}/${n}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ARDV_PLATFORM_RESOURCE_DST}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${ARDV_PLATFORM_RESOURCE_DST}/${n}
    DEPENDS ${f} VERBATIM)
  list(APPEND ARDV_PLATFORM_RESOURCE_OUTPUTS ${ARDV_PLATFORM_RESOURCE_DST}/${n})
endforeach()
add_custom_target(platform_resources DEPENDS ${ARDV_PLATFORM_RESOURCE_OUTPUTS})
add_dependencies(platform platform_resources)
