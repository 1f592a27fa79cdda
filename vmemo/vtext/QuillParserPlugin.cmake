# quill_add_parser_plugin(<target> <sources>...
#                         [FILE_NAME <name>] [OUTPUT_DIRECTORY <dir>]
#                         [ENTRY_POINTS <name>...])
#
# Builds a parser plug-in for Quill's line store: a loadable module named
# FILE_NAME (default "<target>.dll") that exports the entry points and
# nothing else: the four of every plug-in, ParseLineSpans, ParseLineSpansFrom
# and ParseLineStableBefore, or those named by ENTRY_POINTS. Hidden visibility keeps the plug-in's copy of the token and
# list code private, and -fno-gnu-unique lets the host really unload it.
#
# Outside this source tree, include this file from an installed Quill
# (<prefix>/lib/cmake/quill/QuillParserPlugin.cmake); the headers are then
# taken from <prefix>/include/quill.

get_filename_component(QUILL_PARSER_INSTALLED_INCLUDE_DIR
    "${CMAKE_CURRENT_LIST_DIR}/../../../include/quill" ABSOLUTE)

function(quill_add_parser_plugin target)
    cmake_parse_arguments(ARG "" "FILE_NAME;OUTPUT_DIRECTORY" "ENTRY_POINTS" ${ARGN})
    if(NOT ARG_ENTRY_POINTS)
        set(ARG_ENTRY_POINTS ParseLine ParseLineSpans ParseLineSpansFrom ParseLineStableBefore
            ParserConfig ParserStatus ParserStatusStr)
    endif()
    list(JOIN ARG_ENTRY_POINTS "; " entry_points)
    if(NOT ARG_FILE_NAME)
        set(ARG_FILE_NAME "${target}.dll")
    endif()
    add_library(${target} MODULE ${ARG_UNPARSED_ARGUMENTS})
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        SUFFIX ""
        OUTPUT_NAME "${ARG_FILE_NAME}"
        CXX_STANDARD 20
        CXX_STANDARD_REQUIRED ON
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    if(ARG_OUTPUT_DIRECTORY)
        set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${ARG_OUTPUT_DIRECTORY}")
    endif()
    # GCC's unique symbols would keep the library loaded; clang makes none.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -fno-gnu-unique)
    endif()
    # The version script also hides the weak symbols that the standard
    # headers export whatever the visibility.
    set(exports "${CMAKE_CURRENT_BINARY_DIR}/${target}.exports.map")
    file(WRITE "${exports}" "{ global: ${entry_points}; local: *; };\n")
    target_link_options(${target} PRIVATE "-Wl,--version-script=${exports}")
    if(TARGET vtoken)
        target_link_libraries(${target} PRIVATE vtoken)
    else()
        target_include_directories(${target} PRIVATE "${QUILL_PARSER_INSTALLED_INCLUDE_DIR}")
    endif()
endfunction()
