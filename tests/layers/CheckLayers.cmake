# Checks that the layers of src/ import downwards only (docs/ARCHITECTURE.md): every
# #include "..." of a folder names a folder it may use, and the standard C++ layers include
# nothing of Qt. Run with -DSOURCE_DIR=<src>.

# Folder, the folders its includes may name, whether it may include Qt, and optionally the
# folders inside those it must not name. The feature folders reach the book window only
# through reader/window; reader/app, which assembles them, is theirs to include, not the other
# way round.
set(layers
    "core|core|no"
    "platform|core platform|yes"
    "widgets|core widgets|yes"
    "reader/engine|core reader/engine|no"
    "reader/convert|core reader/engine reader/convert|no"
    "reader/app|core platform widgets reader|yes"
    "reader/window|core platform widgets reader/engine reader/window|yes"
    "reader|core platform widgets reader|yes|reader/app"
    "shelf/engine|core shelf/engine|no"
    "shelf|core platform widgets shelf|yes"
    "kiosk/engine|core kiosk/engine|no"
    "kiosk|core platform widgets kiosk|yes"
)

set(faults "")
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
if(NOT sources)
    message(FATAL_ERROR "No sources to check in ${SOURCE_DIR}")
endif()
foreach(source ${sources})
    # The most specific layer the file belongs to.
    set(allowed "")
    set(qt "")
    set(denied "")
    set(matched "")
    foreach(layer ${layers})
        string(REPLACE "|" ";" parts "${layer}")
        list(GET parts 0 folder)
        if(source MATCHES "^${folder}/" AND NOT matched)
            list(GET parts 1 allowed)
            list(GET parts 2 qt)
            list(LENGTH parts fields)
            if(fields GREATER 3)
                list(GET parts 3 denied)
            endif()
            set(matched ${folder})
        endif()
    endforeach()
    if(NOT matched)
        list(APPEND faults "${source}: belongs to no known layer")
        continue()
    endif()
    separate_arguments(allowed)
    separate_arguments(denied)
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
            foreach(folder ${denied})
                if(header MATCHES "^${folder}/")
                    set(ok FALSE)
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
