#!/usr/bin/env python3
"""The user guide as one HTML page, for readers without a Markdown viewer.

    manuale-html.py docs/manuale.md OUTPUT.html

Pictures keep their relative paths (manuale/*.png beside the page).
"""
import html
import sys

import markdown

STILE = """
body { font-family: "Segoe UI", "DejaVu Sans", sans-serif; max-width: 50em; margin: 2em auto;
       padding: 0 1em; line-height: 1.45; color: #222; }
img { max-width: 100%; border: 1px solid #bbb; }
code { font-family: "Courier New", monospace; background: #f2f2f2; padding: 0 .2em; }
pre { background: #f2f2f2; padding: .6em; overflow-x: auto; }
table { border-collapse: collapse; }
td, th { border: 1px solid #bbb; padding: .3em .5em; vertical-align: top; text-align: left; }
"""


def main(argv):
    if len(argv) != 3:
        print("usage: manuale-html.py MANUALE.md OUTPUT.html", file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        testo = f.read()
    titolo = next((r[2:].strip() for r in testo.splitlines() if r.startswith("# ")), "Manuale")
    corpo = markdown.markdown(testo, extensions=["tables", "fenced_code", "toc"], output_format="html")
    pagina = (
        '<!DOCTYPE html>\n<html lang="it">\n<head>\n<meta charset="utf-8">\n'
        f"<title>{html.escape(titolo)}</title>\n<style>{STILE}</style>\n</head>\n"
        f"<body>\n{corpo}\n</body>\n</html>\n"
    )
    with open(argv[2], "w", encoding="utf-8", newline="\n") as f:
        f.write(pagina)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
