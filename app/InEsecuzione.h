#pragma once

// Windows: the named mutex FOLGO_MUTEX_IN_ESECUZIONE (app/CMakeLists.txt),
// created at start and held by the process until it ends, so that the
// installer and the uninstaller can tell the program is running
// (packaging/windows/folgo10.nsi opens it by the same name).
void TieniInEsecuzione();
