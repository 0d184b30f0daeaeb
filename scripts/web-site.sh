#!/usr/bin/env bash
# Lays the hand-written page (web/) beside the compiled game in the site
# folder, and stamps this build's version and file list into the service
# worker and site.json. The version is a hash of every file, so any change
# makes a new offline cache.
#   scripts/web-site.sh SITE_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
site="${1:?usage: scripts/web-site.sh SITE_DIR}"
[ -f "$site/clawcrane.js" ] || { echo "web-site: $site/clawcrane.js is missing: build the game first" >&2; exit 1; }
mkdir -p "$site/icons"
cp web/index.html web/page.js web/manifest.webmanifest "$site/"

# The home-screen icons, drawn in full colour by scripts/make-icons.py, go out
# with a palette of their own colours (pngquant) and packed tighter (zopflipng):
# under half the bytes, with no difference a home screen shows. Made once per
# source icon: the result is kept under a hash of the icon and the options.
for tool in pngquant zopflipng; do
  command -v "$tool" >/dev/null || { echo "web-site: $tool is missing: run scripts/install-web-deps.sh" >&2; exit 1; }
done
quant=(--quality=85-98 --speed=1 --strip)
cache="$(dirname "$site")/site-icons"
mkdir -p "$cache"
for f in web/icons/*.png; do
  key="$( { cat "$f"; echo "${quant[*]}"; } | sha256sum | cut -c1-16)"
  packed="$cache/$key.png"
  if [ ! -f "$packed" ]; then
    # Too few colours for the quality asked: the icon goes out as drawn, packed alone.
    if ! pngquant "${quant[@]}" --force --output "$cache/$key.quant.png" -- "$f"; then
      echo "web-site: $f keeps its full colours (no palette reaches the quality asked)" >&2
      cp "$f" "$cache/$key.quant.png"
    fi
    zopflipng -y "$cache/$key.quant.png" "$cache/$key.tmp.png" >/dev/null
    mv "$cache/$key.tmp.png" "$packed"
    rm -f "$cache/$key.quant.png"
  fi
  cp "$packed" "$site/icons/$(basename "$f")"
done
rm -f "$site/pre.js"  # linked into clawcrane.js, not a file of the site

# The file packager keys its package by the absolute path it was written to;
# the site names it by its bare name, so no build folder's path goes out.
packed_at="$(cd "$site" && pwd)/clawcrane.data"
sed -i -e "s|\"$packed_at\"|\"clawcrane.data\"|g" -e "s|datafile_$packed_at|datafile_clawcrane.data|g" "$site/clawcrane.js"
if grep -qF "$packed_at" "$site/clawcrane.js"; then
  echo "web-site: $site/clawcrane.js still names the build folder" >&2
  exit 1
fi

# The game's own files, fetched with ?v=VERSION; the page's, by name.
game=()
for f in clawcrane.js clawcrane.wasm clawcrane.data; do [ -f "$site/$f" ] && game+=("$f"); done
page=(index.html page.js manifest.webmanifest)
for f in web/icons/*.png; do page+=("icons/$(basename "$f")"); done

version="$( { (cd "$site" && cat "${game[@]}" "${page[@]}"); cat web/sw.js; } | sha256sum | cut -c1-16)"

sizes=""
for f in "${game[@]}"; do sizes+="${sizes:+,}\"$f\":$(stat -c %s "$site/$f")"; done
printf '{"version":"%s","files":{%s}}\n' "$version" "$sizes" > "$site/site.json"

list='"./","site.json"'
for f in "${page[@]}"; do list+=",\"$f\""; done
for f in "${game[@]}"; do list+=",\"$f?v=$version\""; done
sed -e "s/__VERSION__/$version/" -e "s|__FILES__|[$list]|" web/sw.js > "$site/sw.js"
echo "site: $site (version $version)"
