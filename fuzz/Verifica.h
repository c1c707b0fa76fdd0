#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A broken property ends the run with the input libFuzzer saved beside it.
#define VERIFICA(condizione, ...)                                                                            \
    do {                                                                                                     \
        if (!(condizione)) {                                                                                 \
            std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condizione);                            \
            std::fprintf(stderr, __VA_ARGS__);                                                               \
            std::fputc('\n', stderr);                                                                        \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

// The fuzzer's bytes as typed text: UTF-8, so ASCII inputs stay readable in the corpus.
inline QString TestoDaByte(const std::uint8_t* dati, std::size_t n)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n));
}

inline QByteArray Mostra(const QString& s)
{
    return s.toUtf8().toPercentEncoding(" ,+-eE");
}
