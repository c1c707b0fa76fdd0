#include "tests/kit/EsempiRischio.h"

namespace {

TrattaLinea Tratta(double LL, double CI, double CE, double CT)
{
    return TrattaLinea{LL, CI, CE, CT};
}

ZonaRischio Zona(const QString& nome, bool esterna, double tz, double rt)
{
    ZonaRischio z;
    z.nome = nome;
    z.esterna = esterna;
    z.tz = tz;
    z.rt = rt;
    return z;
}

} // namespace

ImpiantoInterno ImpiantoSu(std::optional<QString> linea, double UW, double KS3, double PSPD)
{
    ImpiantoInterno i;
    i.linea = std::move(linea);
    i.UW = UW;
    i.KS3 = KS3;
    i.PSPD = PSPD;
    return i;
}

// F.2: 15 x 20 x 6 m, isolated, NG 4 (NSG 8 with k 2), masonry, no LPS; an
// aerial rural LV power line of 1000 m and an aerial telecom line of 800 m,
// both unshielded; one zone. Protected: entrance SPDs of LPL IV (F.9).
IngressiRischio CasaAllegatoF(bool protetta)
{
    IngressiRischio r;
    r.struttura.L = 15;
    r.struttura.W = 20;
    r.struttura.H = 6;
    r.struttura.NG = 4;
    r.struttura.PEB = protetta ? 0.05 : 1;
    LineaRischio energia;
    energia.nome = QStringLiteral("Energia");
    energia.tratte = {Tratta(1000, 1, 1, 1)};
    LineaRischio telecom;
    telecom.nome = QStringLiteral("Telecomunicazioni");
    telecom.tratte = {Tratta(800, 1, 1, 1)};
    r.linee = {energia, telecom};
    ZonaRischio z = Zona(QStringLiteral("Z2"), false, 4380, 1e-5);
    z.rf = 1e-3;
    z.classe = ClassePerdita::Bassa;
    z.impianti = {ImpiantoSu(QStringLiteral("Energia"), 2.5, 0.2),
                  ImpiantoSu(QStringLiteral("Telecomunicazioni"), 1.5, 1)};
    r.zone = {z};
    return r;
}

// F.3: 20 x 40 x 25 m, isolated, NSG 4, reinforced-concrete frame; a buried
// suburban power line of HV 1000 m (C_T 0,2) then LV 100 m; telecom by
// fibre, whose internal system (1,5 kV) has no metallic line. F_T is the
// site's 0,05. Protected: LPS II, P_EB 0,02, SPDs of LPL II on both systems.
IngressiRischio UfficioAllegatoF(bool protetto)
{
    IngressiRischio r;
    r.struttura.L = 20;
    r.struttura.W = 40;
    r.struttura.H = 25;
    r.struttura.NSG = 4;
    r.struttura.PS = 0.5;
    r.struttura.PLPS = protetto ? 0.05 : 1;
    r.struttura.PEB = protetto ? 0.02 : 1;
    LineaRischio energia;
    energia.nome = QStringLiteral("Energia");
    energia.tratte = {Tratta(1000, 0.3, 0.5, 0.2), Tratta(100, 0.3, 0.5, 1)};
    r.linee = {energia};
    const double PSPD = protetto ? 0.02 : 1;
    ZonaRischio ingresso = Zona(QStringLiteral("Z1"), true, 175, 1e-3);
    ZonaRischio tetto = Zona(QStringLiteral("Z2"), true, 18, 1e-5);
    tetto.PO = 1;
    tetto.LD = 0.1;
    r.zone = {ingresso, tetto};
    struct Interna
    {
        const char* nome;
        double tz, rf, rp;
        ClassePerdita classe;
    };
    for (const Interna& i : {Interna{"Z3", 440, 0.1, 0.2, ClassePerdita::Normale},
                             Interna{"Z4", 2630, 1e-3, 0.5, ClassePerdita::Normale},
                             Interna{"Z5", 2200, 1e-3, 0.2, ClassePerdita::Alta}}) {
        ZonaRischio z = Zona(QLatin1StringView(i.nome), false, i.tz, 1e-5);
        z.rf = i.rf;
        z.rp = i.rp;
        z.classe = i.classe;
        z.FT = 0.05;
        z.impianti = {ImpiantoSu(QStringLiteral("Energia"), 2.5, 0.2, PSPD),
                      ImpiantoSu(std::nullopt, 1.5, 1, PSPD)};
        r.zone.push_back(z);
    }
    return r;
}

// F.4: 50 x 150 x 10 m, isolated, NSG 8, reinforced-concrete frame; a buried
// suburban power line of HV 1000 m then LV 50 m; telecom by fibre. Wards Z3,
// operating block Z4, intensive care Z5, each life-critical with one internal
// system on the power line (2,5 kV). F_T the site's 0,05 and 0,01.
// Protected: warning notices on the roof, LPS II, P_EB 0,02, SPDs of LPL I
// in Z3 and better than LPL I (0,002) in Z4 and Z5.
IngressiRischio OspedaleAllegatoF(bool protetto)
{
    IngressiRischio r;
    r.struttura.L = 50;
    r.struttura.W = 150;
    r.struttura.H = 10;
    r.struttura.NSG = 8;
    r.struttura.PS = 0.5;
    r.struttura.PLPS = protetto ? 0.05 : 1;
    r.struttura.PEB = protetto ? 0.02 : 1;
    r.struttura.oltre_LPL_I = true;
    LineaRischio energia;
    energia.nome = QStringLiteral("Energia");
    energia.tratte = {Tratta(1000, 0.3, 0.5, 0.2), Tratta(50, 0.3, 0.5, 1)};
    r.linee = {energia};
    ZonaRischio ingresso = Zona(QStringLiteral("Z1"), true, 175, 1e-2);
    ZonaRischio tetto = Zona(QStringLiteral("Z2"), true, 90, 1e-5);
    tetto.PO = 1;
    tetto.Pam = protetto ? 0.1 : 1;
    r.zone = {ingresso, tetto};
    struct Interna
    {
        const char* nome;
        double tz, rf, KS3;
        ClassePerdita classe;
        double LO1, FT, PSPD;
    };
    for (const Interna& i :
         {Interna{"Z3", 8760, 1e-2, 0.2, ClassePerdita::Alta, 1e-3, 0.05, protetto ? 0.01 : 1},
          Interna{"Z4", 3100, 1e-3, 0.01, ClassePerdita::MoltoAlta, 1e-2, 0.01, protetto ? 0.002 : 1},
          Interna{"Z5", 8760, 1e-3, 0.01, ClassePerdita::MoltoAlta, 1e-2, 0.01, protetto ? 0.002 : 1}}) {
        ZonaRischio z = Zona(QLatin1StringView(i.nome), false, i.tz, 1e-5);
        z.rf = i.rf;
        z.rp = 0.2;
        z.classe = i.classe;
        z.vita = true;
        z.critici = true;
        z.LO1 = i.LO1;
        z.FT = i.FT;
        z.impianti = {ImpiantoSu(QStringLiteral("Energia"), 2.5, i.KS3, i.PSPD)};
        r.zone.push_back(z);
    }
    return r;
}
