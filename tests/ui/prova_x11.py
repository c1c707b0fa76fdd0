#!/usr/bin/env python3
"""The program as a user meets it: a real X server (Xvfb) with a window
manager (openbox), mouse and keyboard from xdotool, and what a screen reader
hears read over AT-SPI. Checks the double actions, the wheel over an unfocused
chooser and the names of the fields.

    prova_x11.py FOLGO10 [PICTURES_DIR]

Run inside a D-Bus session of its own (prova-x11.sh does it). With
PICTURES_DIR, a screenshot of the whole display is saved at each step."""

import atexit
import os
import subprocess
import sys
import tempfile
import time

PROGRAMMA = sys.argv[1]
FOTO = sys.argv[2] if len(sys.argv) > 2 else None
processi = []
passo = 0


@atexit.register
def chiudi():
    # Also when a check fails before the walk begins.
    for p in reversed(processi):
        if p.poll() is None:
            p.terminate()
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()


def fallito(motivo):
    print("FAIL: " + motivo, flush=True)
    fotografa("fallito")
    raise SystemExit(1)


def avvia(argomenti, **opzioni):
    p = subprocess.Popen(argomenti, **opzioni)
    processi.append(p)
    return p


def attendi(condizione, descrizione, limite=10.0):
    fine = time.monotonic() + limite
    while time.monotonic() < fine:
        valore = condizione()
        if valore:
            return valore
        time.sleep(0.05)
    fallito("timed out waiting for " + descrizione)


def xdo(*argomenti):
    subprocess.run(["xdotool", *map(str, argomenti)], check=True)


def fotografa(nome):
    global passo
    if FOTO and os.environ.get("DISPLAY"):
        passo += 1
        subprocess.run(["import", "-window", "root", os.path.join(FOTO, "%02d-%s.png" % (passo, nome))],
                       check=False)


# ---- the display, the window manager, the accessibility bus ----

lettura, scrittura = os.pipe()
avvia(["Xvfb", "-displayfd", str(scrittura), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
      pass_fds=(scrittura,))
os.close(scrittura)
numero = b""
while not numero.endswith(b"\n"):
    pezzo = os.read(lettura, 16)
    if not pezzo:
        fallito("Xvfb did not start")
    numero += pezzo
os.environ["DISPLAY"] = ":" + numero.decode().strip()
avvia(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
attendi(lambda: subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True,
                               text=True).stdout.find("window id") >= 0, "openbox")
subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                "org.a11y.Bus.GetAddress"], check=True, stdout=subprocess.DEVNULL)

import pyatspi  # noqa: E402  (needs the session bus set up above)

ambiente = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
if not ambiente.get("XDG_RUNTIME_DIR"):
    ambiente["XDG_RUNTIME_DIR"] = tempfile.mkdtemp()
programma = avvia([PROGRAMMA], env=ambiente)


# ---- reading the screens over AT-SPI ----

def applicazione():
    desktop = pyatspi.Registry.getDesktop(0)
    desktop.clearCache()
    for app in desktop:
        if app is not None and app.name == "Folgo10":
            return app
    return None


def schermo_aperto():
    """The name of the one window on display, or None."""
    app = applicazione()
    if app is None:
        return None
    aperte = []
    for finestra in app:
        if finestra is not None and finestra.getState().contains(pyatspi.STATE_SHOWING):
            aperte.append(finestra)
    return aperte[0] if len(aperte) == 1 else None


def titolo():
    finestra = schermo_aperto()
    return finestra.name if finestra is not None else None


def attendi_schermo(parola):
    return attendi(lambda: titolo() and parola in titolo() and schermo_aperto(), "the screen '%s'" % parola)


def controlli(finestra, ruolo):
    trovati = []

    def visita(nodo):
        for figlio in nodo:
            if figlio is None:
                continue
            if figlio.getRoleName() == ruolo:
                trovati.append(figlio)
                if ruolo != "combo box":
                    continue
            if figlio.getRoleName() != "combo box":
                visita(figlio)

    visita(finestra)
    return trovati


def controllo(finestra, ruolo, nome):
    for c in controlli(finestra, ruolo):
        if c.name == nome:
            return c
    fallito("no %s named '%s' on '%s' (there are %s)" %
            (ruolo, nome, finestra.name, [c.name for c in controlli(finestra, ruolo)]))


def punto(c, fx=0.5, fy=0.5):
    x, y, w, h = c.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return int(x + w * fx), int(y + h * fy)


def testo_di(scelta):
    """The text of an editable chooser (its text field)."""
    for figlio in scelta:
        if figlio is not None and figlio.getRoleName() == "text":
            t = figlio.queryText()
            return t.getText(0, t.characterCount)
    return None


def selezionata(elenco):
    for riga in elenco:
        if riga is not None and riga.getState().contains(pyatspi.STATE_SELECTED):
            return riga.name
    return None


def in_vista(elenco, nome):
    """Whether the row lies inside the list's visible part (by position: the
    states of rows are not refreshed when the list scrolls)."""
    _, ly, _, lh = elenco.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    for riga in elenco:
        if riga is not None and riga.name == nome:
            _, y, _, h = riga.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return y >= ly and y + h <= ly + lh
    return False


def con_fuoco(finestra):
    def visita(nodo):
        for figlio in nodo:
            if figlio is None:
                continue
            if figlio.getState().contains(pyatspi.STATE_FOCUSED):
                return figlio
            trovato = visita(figlio)
            if trovato is not None:
                return trovato
        return None
    return visita(finestra)


def nomi(finestra, ruolo):
    return [c.name for c in controlli(finestra, ruolo)]


mancati = []


def verifica(condizione, descrizione):
    """A failed check is reported and the walk goes on where it can."""
    if not condizione:
        mancati.append(descrizione)
        print("FAIL " + descrizione, flush=True)
        fotografa("mancato")
    else:
        print("ok   " + descrizione, flush=True)


def doppio_clic(x, y, pausa_ms=60):
    xdo("mousemove", "--sync", x, y)
    time.sleep(0.2)
    xdo("click", "--repeat", 2, "--delay", pausa_ms, 1)


def clic(x, y):
    xdo("mousemove", "--sync", x, y)
    time.sleep(0.2)
    xdo("click", 1)


def calma():
    # Well past the double-click interval, and time for the screen to settle.
    time.sleep(0.8)


# ---- the checks ----

try:
    intro = attendi_schermo("Generalit")
    fotografa("intro")

    # A fixed-size screen keeps its size when the window manager is asked
    # for another, and when the user drags it larger (Alt and the right
    # button, openbox's resize gesture).
    def geometria(finestra):
        uscita = subprocess.run(["xdotool", "getwindowgeometry", "--shell", finestra], capture_output=True,
                                text=True, check=True).stdout
        valori = dict(riga.split("=", 1) for riga in uscita.split())
        return int(valori["X"]), int(valori["Y"]), int(valori["WIDTH"]), int(valori["HEIGHT"])

    finestra = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Generalit"], capture_output=True,
                              text=True).stdout.split()[0]
    x, y, larghezza, altezza = geometria(finestra)
    xdo("windowsize", finestra, larghezza + 300, altezza + 200)
    calma()
    richiesta = geometria(finestra)[2:]
    xdo("mousemove", x + larghezza - 20, y + altezza - 20)
    xdo("keydown", "alt", "mousedown", 3)
    xdo("mousemove_relative", "--sync", 150, 120)
    time.sleep(0.3)
    xdo("mouseup", 3, "keyup", "alt")
    calma()
    fotografa("ridimensiona-intro")
    trascinata = geometria(finestra)[2:]
    verifica(richiesta == (larghezza, altezza) and trascinata == (larghezza, altezza),
             "the intro keeps its size %dx%d when asked for a larger one (%s) and dragged (%s)"
             % (larghezza, altezza, richiesta, trascinata))
    doppio_clic(*punto(controllo(intro, "push button", "OK")))
    calma()
    info = attendi_schermo("")
    fotografa("doppio-clic-intro")
    verifica("Passo 1" not in (info.name or "") and controlli(info, "push button")
             and nomi(info, "push button") == ["OK"],
             "a double click on the intro's OK stops on the conditions screen (%s)" % info.name)

    if "Passo 1" not in (info.name or ""):
        clic(*punto(controllo(info, "push button", "OK")))
    passo1 = attendi_schermo("Passo 1 di 4")
    campi = nomi(passo1, "text")
    verifica(all(any(parola in n for n in campi) for parola in ("Altezza", "Lunghezza", "Larghezza")),
             "step 1's boxes are named Altezza, Lunghezza, Larghezza over AT-SPI %s" % campi)
    for valore in ("10", "12", "8"):
        xdo("type", "--delay", 60, valore)
        xdo("key", "Return")
    calma()
    xdo("key", "space")  # the Enter chain left the focus on the forward button
    passo2 = attendi_schermo("Passo 2 di 4")
    calma()

    doppio_clic(*punto(controllo(passo2, "push button", "Avanti")))
    calma()
    passo3 = attendi_schermo("Passo 3 di 4")
    fotografa("doppio-clic-passo2")
    scelte = nomi(passo3, "combo box")
    verifica(all(any(parola in n for n in scelte) for parola in ("Stato", "Regione", "Provincia")),
             "step 3's choosers are named Stato, Regione, Provincia over AT-SPI %s" % scelte)
    elenco = controllo(passo3, "list", "Comuni")
    verifica(selezionata(elenco) == "L'AQUILA" and in_vista(elenco, "L'AQUILA"),
             "a double click on step 2's forward button leaves L'AQUILA selected and in view (%s)"
             % selezionata(elenco))
    stato = controllo(passo3, "combo box", "Stato")
    verifica(con_fuoco(passo3) is not None and con_fuoco(passo3).name == "Stato",
             "the state chooser still has the focus")

    regione = controllo(passo3, "combo box", "Regione")
    xdo("mousemove", "--sync", *punto(regione, 0.3))
    time.sleep(0.2)
    for _ in range(3):
        xdo("click", 5)  # the wheel, towards the user
        time.sleep(0.1)
    calma()
    fotografa("rotella-regione")
    verifica(testo_di(regione) == "ABRUZZO" and selezionata(elenco) == "L'AQUILA"
             and testo_di(controllo(passo3, "combo box", "Provincia")) == "L'AQUILA",
             "a wheel turn over the region chooser, the state chooser focused, changes nothing (%s, %s)"
             % (testo_di(regione), selezionata(elenco)))

    clic(*punto(controllo(passo3, "push button", "Comune non in archivio")))
    personale = attendi_schermo("Scelta personalizzata")
    calma()
    verifica(all(any(parola in n for n in nomi(personale, "text")) for parola in ("Stato", "Provincia", "Comune"))
             and any("Densit" in n for n in nomi(personale, "combo box")),
             "the custom location boxes are named %s %s" % (nomi(personale, "text"),
                                                             nomi(personale, "combo box")))
    xdo("key", "Return")
    xdo("type", "--delay", 60, "TORINO")
    xdo("key", "Return")
    xdo("type", "--delay", 60, "TORINO")
    xdo("key", "Return", "Return")
    calma()
    xdo("key", "space")
    passo4 = attendi_schermo("Passo 4 di 4")
    calma()

    # The lower right of step 4's forward button lies over the results' exit.
    doppio_clic(*punto(controllo(passo4, "push button", "Avanti"), 0.85, 0.85))
    calma()
    if programma.poll() is not None:
        fallito("a double click on step 4's forward button ended the program")
    risultati = attendi_schermo("Risultati")
    fotografa("doppio-clic-passo4")
    verifica(programma.poll() is None,
             "a double click on step 4's forward button shows the results and the program keeps running")

    clic(*punto(controllo(risultati, "push button", "Indietro")))
    passo4 = attendi_schermo("Passo 4 di 4")
    calma()
    xdo("key", "Tab", "Tab")
    time.sleep(0.3)
    verifica(con_fuoco(passo4) is not None and con_fuoco(passo4).name == "Avanti",
             "Tab brings the focus to step 4's forward button")
    fotografa("fuoco-avanti")
    xdo("key", "--delay", 60, "space", "space")
    calma()
    verifica((titolo() or "").startswith("Risultati"), "two quick Spaces on step 4 stay on the results (%s)" % titolo())
    if not (titolo() or "").startswith("Risultati"):
        xdo("key", "space")
    risultati = attendi_schermo("Risultati")

    clic(*punto(controllo(risultati, "push button", "Stampa ")))
    stampa = attendi_schermo("Stampa")
    calma()
    fotografa("stampa")
    caselle = nomi(stampa, "text")
    verifica(any("Cliente" in n for n in caselle) and any("Tecnico" in n for n in caselle),
             "the print screen's boxes are named Cliente and Tecnico over AT-SPI %s" % caselle)

    clic(*punto(controllo(stampa, "push button", "Uscita dal programma")))
    # The assessment was never saved: the program asks first.
    def domanda():
        app = applicazione()
        for finestra in app or []:
            if finestra is not None and finestra.name == "Modifiche non salvate":
                return finestra
        return None
    chiede = attendi(domanda, "the question about the unsaved assessment")
    calma()
    fotografa("uscita-domanda")
    clic(*punto(controllo(chiede, "push button", "Non salvare")))
    codice = programma.wait(timeout=10)
    verifica(codice == 0, "the exit button ends the program (exit status %d)" % codice)
finally:
    chiudi()
if mancati:
    print("%d check(s) failed" % len(mancati), flush=True)
    raise SystemExit(1)
print("PASS", flush=True)
