'use strict';
// Records the same drawing calls as Immagine and writes them out as SVG, so
// the scalable icon and its PNG sizes come from one description.

const fs = require('fs');

class TelaSvg {
    constructor(w, h) {
        this.w = w;
        this.h = h;
        this.elementi = [];
    }

    riempi(poligoni, colore, opzioni = {}) {
        if (!Array.isArray(poligoni[0][0])) poligoni = [poligoni];
        const d = poligoni.map((p) => 'M' + p.map(cifre).join('L') + 'Z').join('');
        const regola = opzioni.regola === 'pari' ? ' fill-rule="evenodd"' : '';
        this.elementi.push(`<path d="${d}" fill="${esadecimale(colore)}"${opacita(colore, 'fill')}${regola}/>`);
    }

    traccia(punti, spessore, colore, opzioni = {}) {
        const tag = opzioni.chiuso ? 'polygon' : 'polyline';
        const cap = opzioni.estremi === 'tondi' ? 'round' : opzioni.estremi === 'quadri' ? 'square' : 'butt';
        this.elementi.push(`<${tag} points="${punti.map(cifre).join(' ')}" fill="none" stroke="${esadecimale(colore)}"` +
            `${opacita(colore, 'stroke')} stroke-width="${numero(spessore)}" stroke-linecap="${cap}" stroke-linejoin="round"/>`);
    }

    rettangolo(x, y, w, h, colore) {
        this.elementi.push(`<rect x="${numero(x)}" y="${numero(y)}" width="${numero(w)}" height="${numero(h)}" fill="${esadecimale(colore)}"${opacita(colore, 'fill')}/>`);
    }

    punto() {
        // single pixels are tuning for the small rasters only
    }

    salva(file, titolo) {
        const testo = `<?xml version="1.0" encoding="UTF-8"?>\n` +
            `<svg xmlns="http://www.w3.org/2000/svg" width="${this.w}" height="${this.h}" viewBox="0 0 ${this.w} ${this.h}">\n` +
            `<title>${titolo}</title>\n` + this.elementi.join('\n') + '\n</svg>\n';
        fs.writeFileSync(file, testo);
    }
}

function numero(v) {
    return String(Math.round(v * 1000) / 1000);
}

function cifre(p) {
    return numero(p[0]) + ',' + numero(p[1]);
}

function esadecimale(c) {
    return '#' + c.slice(0, 3).map((v) => v.toString(16).padStart(2, '0')).join('');
}

function opacita(c, cosa) {
    return c.length > 3 && c[3] < 1 ? ` ${cosa}-opacity="${numero(c[3])}"` : '';
}

module.exports = { TelaSvg };
