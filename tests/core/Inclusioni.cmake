# The include lines of the production code keep the layers of HACKING.md:
#  - each folder includes only the folders its row allows (so serie/, the
#    batch, includes no ui/ header, passi/, the steps, neither ui/ nor serie/,
#    and a new folder needs its row here);
#  - no two modules (a .h with its .cpp) include each other.
# Usage: cmake -DRADICE=<source root> -P Inclusioni.cmake

cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/Produzione.cmake)
set(core_PERMESSE core)
set(file_PERMESSE core file)
set(location_PERMESSE core file location)
set(report_PERMESSE core file report)
set(assets_PERMESSE assets)
set(salvataggi_PERMESSE core file salvataggi)
set(passi_PERMESSE core file location passi)
set(serie_PERMESSE core file location report salvataggi passi serie)
set(ui_PERMESSE core file location report assets salvataggi passi ui)
set(app_PERMESSE core file location report assets salvataggi passi serie ui app)

set(errori "")
set(moduli "")
set(righe_lette 0)
foreach(cartella IN LISTS CARTELLE)
    file(GLOB_RECURSE sorgenti RELATIVE ${RADICE} ${RADICE}/${cartella}/*.h ${RADICE}/${cartella}/*.cpp)
    foreach(sorgente IN LISTS sorgenti)
        string(REGEX REPLACE "\\.(h|cpp)$" "" modulo ${sorgente})
        file(STRINGS ${RADICE}/${sorgente} inclusioni REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(riga IN LISTS inclusioni)
            math(EXPR righe_lette "${righe_lette} + 1")
            string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" incluso "${riga}")
            # Generated headers (ui_frmXxx.h, moc files) have no folder.
            if(NOT incluso MATCHES "/")
                continue()
            endif()
            string(REGEX REPLACE "/.*$" "" strato "${incluso}")
            if(NOT strato IN_LIST ${cartella}_PERMESSE)
                string(APPEND errori "${sorgente} includes ${incluso}: ${cartella}/ may include only ${${cartella}_PERMESSE}\n")
            endif()
            string(REGEX REPLACE "\\.h$" "" modulo_incluso "${incluso}")
            if(NOT modulo_incluso STREQUAL modulo)
                string(MAKE_C_IDENTIFIER "${modulo}" chiave)
                list(APPEND INCLUDE_${chiave} ${modulo_incluso})
                list(APPEND moduli ${modulo})
            endif()
        endforeach()
    endforeach()
endforeach()

# Without lines read the check would see nothing.
if(righe_lette LESS 50)
    message(FATAL_ERROR "only ${righe_lette} include lines found under ${RADICE}: the check would see nothing")
endif()

list(REMOVE_DUPLICATES moduli)
foreach(a IN LISTS moduli)
    string(MAKE_C_IDENTIFIER "${a}" chiave_a)
    foreach(b IN LISTS INCLUDE_${chiave_a})
        string(MAKE_C_IDENTIFIER "${b}" chiave_b)
        if(a IN_LIST INCLUDE_${chiave_b} AND a STRLESS b)
            string(APPEND errori "${a} and ${b} include each other\n")
        endif()
    endforeach()
endforeach()

if(errori)
    message(FATAL_ERROR "layers broken:\n${errori}")
endif()
message(STATUS "${righe_lette} include lines keep the layers; no two modules include each other")
