# Fails when the core test executable, or the core library's own link line,
# brings in a Qt module beyond QtCore (widgets, SQL, printing, GUI).
# Usage: cmake -DESEGUIBILE=<exe> "-DLIBRERIE=<link libraries>" -P SoloQtCore.cmake
set(vietati Qt6Widgets Qt6Sql Qt6PrintSupport Qt6Gui)

foreach(lib IN LISTS LIBRERIE)
    foreach(v IN LISTS vietati)
        string(REPLACE "Qt6" "Qt6::" bersaglio ${v})
        if(lib STREQUAL bersaglio)
            message(FATAL_ERROR "folgo_core links ${lib}")
        endif()
    endforeach()
endforeach()

execute_process(COMMAND ldd ${ESEGUIBILE} OUTPUT_VARIABLE dipendenze RESULT_VARIABLE esito)
if(NOT esito EQUAL 0)
    message(FATAL_ERROR "ldd failed on ${ESEGUIBILE}")
endif()
if(NOT dipendenze MATCHES "libQt6Core")
    message(FATAL_ERROR "ldd shows no QtCore in ${ESEGUIBILE}: the check would see nothing")
endif()
foreach(v IN LISTS vietati)
    if(dipendenze MATCHES "lib${v}\\.")
        message(FATAL_ERROR "${ESEGUIBILE} loads lib${v}")
    endif()
endforeach()
message(STATUS "core links QtCore only: ${LIBRERIE}")
