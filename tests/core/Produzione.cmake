# The production folders and the source root, for every check that reads them
# (Inclusioni.cmake, NomiUnici.cmake): a new folder is added here once.
set(CARTELLE core file location report assets salvataggi passi serie ui app)

if(NOT RADICE OR NOT IS_DIRECTORY ${RADICE}/core)
    message(FATAL_ERROR "RADICE must be the source root")
endif()
