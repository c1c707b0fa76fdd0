#pragma once

#include <QString>
#include <concepts>
#include <type_traits>
#include <utility>
#include <variant>

// A failure as the user reads it: one Italian sentence, the system's own
// reason (already in Italian) included where there is one.
struct Errore
{
    QString testo;
};

// The one way an operation that can fail answers: its value, or the Errore
// that stopped it. Failure is always said: `return Fallito(Errore{"..."});`;
// success is exactly a T (`return valore;`), or `Riuscito(valore)` where T
// and E are one type. Nothing converts into an Esito by accident: a text
// returned where a record is due does not build. Esito<> (void) succeeds
// when default-constructed.
//
//     Esito<double> LeggiIndice(const QString& testo);
//     const auto indice = LeggiIndice(t);
//     if (!indice)
//         return Fallito(indice.ErroreAvuto());
//     Usa(*indice);
//
// A refusal that must be shown with more than a sentence (a step's message
// with its title and icon) is the second argument: Esito<Valutazione, Avviso>.
// Motivo() then needs the refusal to have a `testo`. No Esito<bool>: a
// reader answers what it read or that it reached the end.

// The explicit failure: `return Fallito(Errore{"..."});`.
template <typename E> struct [[nodiscard]] Fallito
{
    explicit Fallito(E e) : errore(std::move(e)) {}
    E errore;
};
template <typename E> Fallito(E) -> Fallito<E>;

// The explicit success, needed only where T and E are one type.
template <typename T> struct [[nodiscard]] Riuscito
{
    explicit Riuscito(T v) : valore(std::move(v)) {}
    T valore;
};
template <typename T> Riuscito(T) -> Riuscito<T>;

template <typename T = void, typename E = Errore> class [[nodiscard]] Esito
{
public:
    static_assert(!std::is_same_v<T, bool>, "a reader answers a record or the end, not a bool");

    template <typename U>
    requires(std::same_as<std::remove_cvref_t<U>, T> && !std::same_as<T, E>) Esito(U&& valore)
        : m_stato(std::in_place_index<0>, std::forward<U>(valore))
    {
    }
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
