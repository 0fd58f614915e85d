# Checks that the layers of src/ import downwards only (docs/ARCHITECTURE.md): every
# #include "..." of a folder names a folder it may use, and the standard C++ layers include
# nothing of Qt. Run with -DSOURCE_DIR=<src>.

# Folder, the folders its includes may name, and whether it may include Qt.
set(layers
    "core|core|no"
    "platform|core platform|yes"
    "widgets|core widgets|yes"
    "reader/engine|core reader/engine|no"
    "reader/convert|core reader/engine reader/convert|no"
    "reader|core platform widgets reader|yes"
    "shelf/engine|core shelf/engine|no"
    "shelf|core platform widgets shelf|yes"
    "kiosk/engine|core kiosk/engine|no"
    "kiosk|core platform widgets kiosk|yes"
)

set(faults "")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
foreach(source ${sources})
    # The most specific layer the file belongs to.
    set(allowed "")
    set(qt "")
    set(matched "")
    foreach(layer ${layers})
        string(REPLACE "|" ";" parts "${layer}")
        list(GET parts 0 folder)
        if(source MATCHES "^${folder}/" AND NOT matched)
            list(GET parts 1 allowed)
            list(GET parts 2 qt)
            set(matched ${folder})
        endif()
    endforeach()
    if(NOT matched)
        list(APPEND faults "${source}: belongs to no known layer")
        continue()
    endif()
    separate_arguments(allowed)
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^#include ")
    foreach(line ${includes})
        if(line MATCHES "^#include \"([^\"]+)\"")
            set(header ${CMAKE_MATCH_1})
            set(ok FALSE)
            foreach(folder ${allowed})
                if(header MATCHES "^${folder}/")
                    set(ok TRUE)
                endif()
            endforeach()
            if(NOT ok)
                list(APPEND faults "${source}: includes \"${header}\"")
            endif()
        elseif(line MATCHES "^#include <(Q[A-Za-z]*)" AND qt STREQUAL "no")
            list(APPEND faults "${source}: includes Qt's <${CMAKE_MATCH_1}>")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Imports that go against the layers:\n  ${text}")
endif()
message(STATUS "${CMAKE_CURRENT_LIST_FILE}: every include follows the layers")
