// folgo10.com, the console face of folgo10.exe on Windows. A console picks
// folgo10.com before folgo10.exe when the user types "folgo10 ...", and
// Windows neither shows what a windowed program writes nor waits for it:
// this one runs folgo10.exe beside it with the same arguments and the
// console's handles, waits for it and hands back its exit status.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// The command line after the program's own name, as it was typed.
const wchar_t* DopoIlNome(const wchar_t* riga)
{
    bool traVirgolette = false;
    for (; *riga; ++riga) {
        if (*riga == L'"') {
            traVirgolette = !traVirgolette;
        } else if ((*riga == L' ' || *riga == L'\t') && !traVirgolette) {
            break;
        }
    }
    return riga;
}

std::wstring QuestoProgramma()
{
    std::wstring percorso(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, percorso.data(), static_cast<DWORD>(percorso.size()));
        if (n == 0) {
            return {};
        }
        if (n < percorso.size()) {
            percorso.resize(n);
            return percorso;
        }
        percorso.resize(percorso.size() * 2);
    }
}

} // namespace

int main()
{
    std::wstring programma = QuestoProgramma();
    const std::size_t punto = programma.find_last_of(L'.');
    if (programma.empty() || punto == std::wstring::npos) {
        std::fputs("Impossibile trovare folgo10.exe.\n", stderr);
        return 2;
    }
    programma.replace(punto, std::wstring::npos, L".exe");

    std::wstring riga = L"\"" + programma + L"\"" + DopoIlNome(GetCommandLineW());
    STARTUPINFOW avvio{};
    avvio.cb = sizeof avvio;
    avvio.dwFlags = STARTF_USESTDHANDLES;
    avvio.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    avvio.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    avvio.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION processo{};
    if (!CreateProcessW(programma.c_str(), riga.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &avvio,
                        &processo)) {
        std::fprintf(stderr, "Impossibile avviare folgo10.exe (errore di sistema %lu).\n", GetLastError());
        return 2;
    }
    CloseHandle(processo.hThread);
    WaitForSingleObject(processo.hProcess, INFINITE);
    DWORD esito = 1;
    GetExitCodeProcess(processo.hProcess, &esito);
    CloseHandle(processo.hProcess);
    return static_cast<int>(esito);
}
