# quill_add_library(<target> <sources>... [PUBLIC_HEADERS <headers>...])
#
# One part of Quill as a shared library, libquill_<target>.so.<version>,
# built into build/lib and installed into <prefix>/lib as Quill::<target> of
# the Quill package. Its public headers (only those: the folder's other
# headers are its private helpers) install into
# <prefix>/include/quill/<folder of the source>. The headers include one
# another by bare file name, so the installed target puts each part's folder
# on the include path, beside <prefix>/include for <quill/...> includes.
function(quill_add_library target)
    cmake_parse_arguments(ARG "" "" "PUBLIC_HEADERS" ${ARGN})
    add_library(${target} SHARED ${ARG_UNPARSED_ARGUMENTS} ${ARG_PUBLIC_HEADERS})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME quill_${target}
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}
        LIBRARY_OUTPUT_DIRECTORY ${QUILL_LIB_DIR}
        INSTALL_RPATH "$ORIGIN")
    target_include_directories(${target} PUBLIC
        $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>
        $<BUILD_INTERFACE:${CMAKE_BINARY_DIR}/include>
        $<INSTALL_INTERFACE:include>)
    # A part whose headers are all private installs no folder to look in.
    if(ARG_PUBLIC_HEADERS)
        target_include_directories(${target} PUBLIC $<INSTALL_INTERFACE:include/quill/${folder}>)
    endif()
    install(TARGETS ${target} EXPORT QuillTargets
        LIBRARY DESTINATION lib COMPONENT libraries NAMELINK_COMPONENT development)
    install(FILES ${ARG_PUBLIC_HEADERS} DESTINATION include/quill/${folder} COMPONENT development)
    set_property(GLOBAL APPEND PROPERTY QUILL_LIBRARIES ${target})
endfunction()

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/include)
file(CREATE_LINK ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/include/quill SYMBOLIC)
