# The installed package: find_package(Quill) gives Quill::Quill, every part
# of Quill in one target, beside the parts as Quill::<part>.
include(CMakePackageConfigHelpers)

add_library(quill INTERFACE)
get_property(quill_parts GLOBAL PROPERTY QUILL_LIBRARIES)
target_link_libraries(quill INTERFACE ${quill_parts})
set_target_properties(quill PROPERTIES EXPORT_NAME Quill)
add_library(Quill::Quill ALIAS quill)

set(QUILL_PACKAGE_DIR lib/cmake/quill)
install(TARGETS quill EXPORT QuillTargets)
install(EXPORT QuillTargets NAMESPACE Quill:: DESTINATION ${QUILL_PACKAGE_DIR} COMPONENT development)
configure_package_config_file(cmake/QuillConfig.cmake.in ${CMAKE_BINARY_DIR}/QuillConfig.cmake
    INSTALL_DESTINATION ${QUILL_PACKAGE_DIR}
    PATH_VARS QUILL_PLUGIN_INSTALL_DIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/QuillConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/QuillConfig.cmake ${CMAKE_BINARY_DIR}/QuillConfigVersion.cmake
    DESTINATION ${QUILL_PACKAGE_DIR} COMPONENT development)
