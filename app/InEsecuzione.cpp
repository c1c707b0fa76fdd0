#include "app/InEsecuzione.h"

#include <windows.h>

void TieniInEsecuzione()
{
    // Never closed: the system releases it when the process ends, however it ends.
    static const HANDLE mutex = CreateMutexW(nullptr, FALSE, FOLGO_MUTEX_IN_ESECUZIONE);
    (void)mutex;
}
