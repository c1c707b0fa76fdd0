#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// Runs `lavoro` on a thread of its own while the calling thread's events keep
// flowing (paints, the window system's pings), until the work ends or
// `limite` runs out: its result, or none when it ran out. Work that overruns
// goes on alone and its result is dropped, so it must own what it uses.
template <typename T>
std::optional<T> EseguiSenzaBloccare(std::function<T()> lavoro, std::chrono::milliseconds limite)
{
    struct Stato
    {
        std::mutex guardia;
        std::optional<T> risultato;
        std::atomic<bool> finito{false};
    };
    auto stato = std::make_shared<Stato>();
    std::thread([stato, lavoro = std::move(lavoro)] {
        T r = lavoro();
        const std::lock_guard<std::mutex> chiave(stato->guardia);
        stato->risultato = std::move(r);
        stato->finito = true;
    }).detach();

    QElapsedTimer orologio;
    orologio.start();
    QEventLoop ciclo;
    QTimer controllo;
    controllo.setInterval(10);
    QObject::connect(&controllo, &QTimer::timeout, &ciclo, [&] {
        if (stato->finito || orologio.hasExpired(limite.count())) {
            ciclo.quit();
        }
    });
    controllo.start();
    ciclo.exec();

    const std::lock_guard<std::mutex> chiave(stato->guardia);
    return std::move(stato->risultato);
}
