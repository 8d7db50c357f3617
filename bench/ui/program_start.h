#pragma once

#include "bench/ui/first_paint.h"
#include "ui/shell/tfrm_splash.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <functional>

// These helpers wait without Qt Test, which ZumletTV does not link: the floors link only what it does.

// Runs the event loop until `condicao` holds or `prazoMs` passed; whether it holds.
inline bool esperaAte(const std::function<bool()>& condicao, int prazoMs)
{
    QElapsedTimer prazo;
    prazo.start();
    while (!condicao()) {
        if (prazo.elapsed() > prazoMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Runs the event loop for `ms`.
inline void espera(int ms)
{
    esperaAte([] { return false; }, ms);
}

// Waits until the window is on screen; whether it came.
inline bool esperaExposta(QWidget& janela)
{
    return esperaAte([&] { return janela.windowHandle() && janela.windowHandle()->isExposed(); }, 5000);
}

// What the splash hands over to: the window it shows and the page whose first paint ends the
// hand-over.
struct Entrega
{
    QWidget* janela = nullptr;
    QWidget* pagina = nullptr;
};

// The splash and its hand-over as the program's start does it, on `relogio` (started before the
// application object): `abre` makes the window when the splash hands over. Prints, in ms, when
// the splash was shown, the hand-over, the page's first paint after it and the end of its slide;
// false when the page never came.
inline bool medeEntrega(const QElapsedTimer& relogio, const std::function<Entrega()>& abre)
{
    Entrega entrega;
    PrimeiraPintura* pintura = nullptr;
    qint64 quando = -1;
    auto* splash = new TFrmSplash([&] {
        if (!entrega.janela) {
            quando = relogio.nsecsElapsed();
            entrega = abre();
            pintura = new PrimeiraPintura(entrega.pagina, relogio);
        }
        return entrega.janela;
    });
    splash->show();
    const qint64 splashVisivel = relogio.nsecsElapsed();
    if (!esperaAte([&] { return pintura && pintura->quando >= 0; }, 10000))
        return false;
    if (!esperaAte([&] { return entrega.pagina->x() == 0; }, 5000))
        return false;
    const qint64 fimSlide = relogio.nsecsElapsed();
    std::printf("%.3f %.3f %.3f %.3f\n", splashVisivel / 1e6, quando / 1e6, (pintura->quando - quando) / 1e6,
                (fimSlide - quando) / 1e6);
    return true;
}

// How long a program idles on its settled window before its resident memory is read.
inline constexpr int ocioAntesDaMedidaMs = 3000;

// The process's resident memory (VmRSS) in kB; -1 when it cannot be read.
inline qint64 residenteKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Idles for ocioAntesDaMedidaMs, then prints the resident memory in kB.
inline int imprimeResidenteAposOcio()
{
    espera(ocioAntesDaMedidaMs);
    std::printf("%lld\n", residenteKb());
    return 0;
}
