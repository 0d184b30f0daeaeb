#!/usr/bin/env bash
# Lays out the assets the site packs: a copy of assets/ whose fonts keep only
# the characters of cmake/web/FontGlyphs.txt (Debian's fonttools), with the
# hinting the game's rasteriser never reads left out, and whose content files
# lose the whitespace between their values; the PNGs are packed tighter with
# the same pixels. Each cut font is checked to hold every listed character
# with the source font's advances and kerning.
#   scripts/web-assets.sh SOURCE_ASSETS GLYPH_LIST DEST
set -euo pipefail
src="${1:?usage: scripts/web-assets.sh SOURCE_ASSETS GLYPH_LIST DEST}"
glyphs="${2:?usage: scripts/web-assets.sh SOURCE_ASSETS GLYPH_LIST DEST}"
dest="${3:?usage: scripts/web-assets.sh SOURCE_ASSETS GLYPH_LIST DEST}"
# Debian's python, where fonttools is installed, even with another python3 first on the PATH.
py=/usr/bin/python3
[ -x "$py" ] || py=python3
"$py" -c 'import fontTools' 2>/dev/null || { echo "web-assets: fonttools is missing: run scripts/install-web-deps.sh" >&2; exit 1; }
tmp="$dest.tmp"
rm -rf "$tmp"
mkdir -p "$tmp"
cp -R "$src/." "$tmp/"
find "$tmp" -type f -name '*.ttf' -delete
# Content files without the layout's whitespace (outside strings nothing
# else changes): the pits' tables are most of the packed bytes.
find "$tmp" -type f -name '*.json' -print0 | xargs -0 -r "$py" -c '
import sys
for path in sys.argv[1:]:
    text = open(path, encoding="utf-8").read()
    out, inside, escaped = [], False, False
    for ch in text:
        if inside:
            out.append(ch)
            if escaped: escaped = False
            elif ch == "\\": escaped = True
            elif ch == "\"": inside = False
        elif ch not in " \t\r\n":
            inside = ch == "\""
            out.append(ch)
    open(path, "w", encoding="utf-8").write("".join(out))
' 
# The pictures packed tighter with the same pixels (zopflipng, lossless: the
# colour behind transparent pixels is kept too, as the game's tinting and
# filtering read it); one that comes out no smaller stays as it is.
command -v zopflipng >/dev/null || { echo "web-assets: zopflipng is missing: run scripts/install-web-deps.sh" >&2; exit 1; }
while IFS= read -r -d '' png; do
  zopflipng -y "$png" "$png.packed" >/dev/null || { echo "web-assets: zopflipng could not pack $png" >&2; exit 1; }
  if [ "$(stat -c %s "$png.packed")" -lt "$(stat -c %s "$png")" ]; then mv "$png.packed" "$png"; else rm -f "$png.packed"; fi
done < <(find "$tmp" -type f -name '*.png' -print0)
while IFS= read -r -d '' font; do
  rel="${font#"$src"/}"
  mkdir -p "$tmp/$(dirname "$rel")"
  "$py" -m fontTools.subset "$font" --unicodes-file="$glyphs" --no-hinting --legacy-kern --drop-tables+=FFTM,GSUB,MATH \
    --layout-features='*' --output-file="$tmp/$rel"
  "$py" - "$font" "$tmp/$rel" "$glyphs" <<'PY'
import re, sys
from fontTools.ttLib import TTFont
source, cut, listing = TTFont(sys.argv[1]), TTFont(sys.argv[2]), sys.argv[3]
wanted = []
for n, line in enumerate(open(listing, encoding="utf-8"), 1):
    line = line.split("#", 1)[0].strip()
    if not line:
        continue
    m = re.fullmatch(r"U\+([0-9A-Fa-f]{4,6})(?:-([0-9A-Fa-f]{4,6}))?", line)
    if not m:
        sys.exit(f"{listing}:{n}: not a code point or range: {line}")
    lo = int(m.group(1), 16)
    wanted += range(lo, int(m.group(2) or m.group(1), 16) + 1)
scmap, ccmap = source.getBestCmap(), cut.getBestCmap()
problems = []
for cp in wanted:
    if cp not in scmap:
        problems.append(f"U+{cp:04X} is not in the source font")
    elif cp not in ccmap:
        problems.append(f"U+{cp:04X} was lost")
    elif source["hmtx"][scmap[cp]] != cut["hmtx"][ccmap[cp]]:
        problems.append(f"U+{cp:04X} has another advance")
def pairs(font):
    cmap = font.getBestCmap()
    if "kern" not in font:
        return {}
    table = {}
    for sub in font["kern"].kernTables:
        table.update(sub.kernTable)
    back = {}
    for cp, g in cmap.items():
        back.setdefault(g, cp)
    return {(back[a], back[b]): v for (a, b), v in table.items() if a in back and b in back}
kept = set(wanted)
skern = {k: v for k, v in pairs(source).items() if k[0] in kept and k[1] in kept}
if skern != pairs(cut):
    problems.append("the kerning of the kept characters differs")
if problems:
    sys.exit(f"web-assets: {sys.argv[2]}: " + "; ".join(problems))
PY
done < <(find "$src" -type f -name '*.ttf' -print0)
rm -rf "$dest"
mv "$tmp" "$dest"
