# Compiles tests/core/EsitoNonCompila.cpp with CASO (-P, with COMPILATORE,
# SORGENTE, RADICE and INCLUSIONI, a ;-list). "giusto" must build; a planted
# case must fail, with an error on its own marked line, so a case that fails
# for another reason (a typo, a missing header) does not pass.
set(opzioni)
foreach(d IN LISTS INCLUSIONI)
    list(APPEND opzioni "-I${d}")
endforeach()
execute_process(
    COMMAND ${COMPILATORE} -std=c++20 -fsyntax-only -fPIC -I${RADICE} ${opzioni} -DCASO_${CASO}=1 ${SORGENTE}
    RESULT_VARIABLE esito OUTPUT_VARIABLE uscita ERROR_VARIABLE uscita)
if(CASO STREQUAL "giusto")
    if(NOT esito EQUAL 0)
        message(FATAL_ERROR "the right answers do not build:\n${uscita}")
    endif()
    return()
endif()
if(esito EQUAL 0)
    message(FATAL_ERROR "planted case ${CASO} builds: Esito converts implicitly again")
endif()
# The marked line's number (file(STRINGS) would skip the blank lines).
file(READ ${SORGENTE} testo)
string(FIND "${testo}" "// planted: ${CASO}\n" posizione)
if(posizione LESS 0)
    message(FATAL_ERROR "no line marked for ${CASO}")
endif()
string(SUBSTRING "${testo}" 0 ${posizione} prima)
string(REGEX MATCHALL "\n" a_capo "${prima}")
list(LENGTH a_capo riga_piantata)
math(EXPR riga_piantata "${riga_piantata} + 1")
get_filename_component(nome ${SORGENTE} NAME)
# An error on the line itself, or one inside Esito "required from" it.
if(NOT uscita MATCHES "${nome}:${riga_piantata}:[0-9]+:( error|   required from here)")
    message(FATAL_ERROR "case ${CASO} failed, but not on its line ${riga_piantata}:\n${uscita}")
endif()
