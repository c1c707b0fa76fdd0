#pragma once

// The environment variable that places the user's data folder, where the
// user's density archive lives: XDG_DATA_HOME on Linux, APPDATA on Windows.
// Tests point it at a folder of their own.
inline const char* VariabileDatiUtente()
{
#ifdef Q_OS_WIN
    return "APPDATA";
#else
    return "XDG_DATA_HOME";
#endif
}
