#pragma once

class QAbstractButton;

// The navigation buttons of the screens: a picture and a tooltip each, and
// never the window's default button.
enum class Bottone
{
    Avanti,
    Indietro,
    Uscita,
    Home,
    StampaRiepilogo, // on the results screen: "Stampa " with its trailing blank
    StampaDati,      // on the print screen
    ComuneNonInArchivio,
    SalvaPdf,              // on the print screen, beside the designed buttons
    Anteprima,             // likewise
    RischioR1,             // on the results screen: on to the risk of loss of human life
    Rischio2024,           // on the results screen: on to the 2024 risk R and frequency F
    SalvaValutazione,      // on the results and print screens
    ApriValutazione,       // on step 1
    ValutazioniPrecedenti, // likewise
    EsportaOdt,            // on the print screen
    ImportaDensita,        // on step 3, in the NOTA BENE frame
};

void PreparaBottone(QAbstractButton* bottone, Bottone tipo);
