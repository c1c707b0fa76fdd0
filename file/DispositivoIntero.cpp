/*
 * A write-only QIODevice that gathers small writes in a 64 KiB buffer and passes them to a
 * ScritturaIntera, keeping the first failure so that later writes are refused and Concludi returns
 * it.
 */
#include "file/DispositivoIntero.h"

namespace {
constexpr qsizetype kBlocco = 64 * 1024;
}

DispositivoIntero::DispositivoIntero(ScritturaIntera file) : m_file(std::move(file))
{
    m_buffer.reserve(kBlocco);
    open(QIODevice::WriteOnly);
}

DispositivoIntero::~DispositivoIntero() = default;

bool DispositivoIntero::Svuota()
{
    if (m_errore) {
        return false;
    }
    if (!m_buffer.isEmpty()) {
        Esito<> scritto = m_file.Scrivi(m_buffer);
        // Emptied whether or not the write succeeded, so failed bytes are not sent again.
        m_buffer.resize(0);
        if (!scritto) {
            m_errore = scritto.ErroreAvuto();
            setErrorString(m_errore->testo);
            return false;
        }
    }
    return true;
}

qint64 DispositivoIntero::writeData(const char* dati, qint64 quanti)
{
    if (m_errore) {
        return -1;
    }
    // Flushing first keeps the bytes in order, since a block of 64 KiB or more then goes straight
    // to the file, past the buffer.
    if (m_buffer.size() + quanti > kBlocco && !Svuota()) {
        return -1;
    }
    if (quanti >= kBlocco) {
        if (Esito<> scritto = m_file.Scrivi(QByteArrayView(dati, quanti)); !scritto) {
            m_errore = scritto.ErroreAvuto();
            setErrorString(m_errore->testo);
            return -1;
        }
        return quanti;
    }
    m_buffer.append(dati, quanti);
    return quanti;
}

Esito<QString> DispositivoIntero::Concludi()
{
    if (!Svuota()) {
        return Fallito(*m_errore);
    }
    Esito<QString> fatto = m_file.Concludi();
    if (!fatto) {
        m_errore = fatto.ErroreAvuto();
        setErrorString(m_errore->testo);
    }
    close();
    return fatto;
}
