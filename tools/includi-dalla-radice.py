#!/usr/bin/env python3
# Rewrites project includes as paths from the source root.
import os, re, subprocess, sys
root = sys.argv[1] if len(sys.argv) > 1 else '.'
os.chdir(root)
files = subprocess.run(['git', 'ls-files', '-co', '--exclude-standard'], capture_output=True, text=True).stdout.split()
headers = {}
for f in files:
    if f.endswith('.h') and not f.startswith('build'):
        b = os.path.basename(f)
        headers.setdefault(b, []).append(f)
dups = {b: p for b, p in headers.items() if len(p) > 1}
if dups:
    print('duplicate header names:', dups); sys.exit(1)
pat = re.compile(r'^(\s*#\s*include\s+")([^"]+)(")', re.M)
changed = 0
for f in files:
    if not (f.endswith('.h') or f.endswith('.cpp')) or not os.path.exists(f):
        continue
    text = open(f, encoding='utf-8').read()
    def rep(m):
        inc = m.group(2)
        b = os.path.basename(inc)
        if b in headers and inc != headers[b][0]:
            return m.group(1) + headers[b][0] + m.group(3)
        return m.group(0)
    new = pat.sub(rep, text)
    if new != text:
        open(f, 'w', encoding='utf-8').write(new)
        changed += 1
print('rewrote', changed, 'files')
