#pragma once

#include <QString>
#include <concepts>
#include <utility>
#include <variant>

// A failure as the user reads it: one Italian sentence, the system's own
// reason (already in Italian) included where there is one.
struct Errore
{
    QString testo;
};

// The one way an operation that can fail answers: its value, or the Errore
// that stopped it. `return Errore{"..."};` fails, `return valore;` succeeds;
// Esito<> (void) succeeds when default-constructed.
//
//     Esito<double> LeggiIndice(const QString& testo);
//     const auto indice = LeggiIndice(t);
//     if (!indice)
//         return Errore{indice.Motivo()};
//     Usa(*indice);
//
// A refusal that must be shown with more than a sentence (a step's message
// with its title and icon) is the second argument: Esito<Valutazione, Avviso>.
// Motivo() then needs the refusal to have a `testo`.
// The explicit failure: `return Fallito(Errore{"..."});`.
template <typename E> struct [[nodiscard]] Fallito
{
    E errore;
};
template <typename E> Fallito(E) -> Fallito<E>;

// The explicit success, needed only where T and E are one type.
template <typename T> struct [[nodiscard]] Riuscito
{
    T valore;
};
template <typename T> Riuscito(T) -> Riuscito<T>;

template <typename T = void, typename E = Errore> class [[nodiscard]] Esito
{
public:
    Esito(T valore) : m_stato(std::in_place_index<0>, std::move(valore)) {}
    Esito(E errore) : m_stato(std::in_place_index<1>, std::move(errore)) {}
    template <typename F>
    requires std::constructible_from<E, F&&> Esito(Fallito<F> f)
        : m_stato(std::in_place_index<1>, E(std::move(f.errore)))
    {
    }
    Esito(::Riuscito<T> r) : m_stato(std::in_place_index<0>, std::move(r.valore)) {}

    bool Riuscito() const { return m_stato.index() == 0; }
    explicit operator bool() const { return Riuscito(); }

    T& Valore() & { return std::get<0>(m_stato); }
    const T& Valore() const& { return std::get<0>(m_stato); }
    T&& Valore() && { return std::get<0>(std::move(m_stato)); }
    T& operator*() & { return Valore(); }
    const T& operator*() const& { return Valore(); }
    T* operator->() { return &Valore(); }
    const T* operator->() const { return &Valore(); }

    // Only on failure: the Italian text.
    const QString& Motivo() const { return std::get<1>(m_stato).testo; }
    const E& ErroreAvuto() const { return std::get<1>(m_stato); }

private:
    std::variant<T, E> m_stato;
};

template <typename E> class [[nodiscard]] Esito<void, E>
{
public:
    Esito() = default;
    Esito(E errore) : m_errore(std::move(errore)), m_fallito(true) {}
    template <typename F>
    requires std::constructible_from<E, F&&> Esito(Fallito<F> f)
        : m_errore(std::move(f.errore)), m_fallito(true)
    {
    }

    bool Riuscito() const { return !m_fallito; }
    explicit operator bool() const { return Riuscito(); }

    const QString& Motivo() const { return m_errore.testo; }
    const E& ErroreAvuto() const { return m_errore; }

private:
    E m_errore{};
    bool m_fallito = false;
};
