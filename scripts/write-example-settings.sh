#!/usr/bin/env bash
# Writes verzeichnisse.txt beside the editor executable in DIR, pointing into the
# example workspace with absolute paths (twelve lines, CR LF).
set -euo pipefail
dir=$1
ws="$(cd "$(dirname "$0")/../examples/workspace" && pwd)"
{
  printf '%s\r\n' "$ws/" "$ws/ausgabe.bas" "/usr/bin/true" "$ws/ausgabe.bas" "$ws/Bilder/" "" \
    "$ws/Funktionen/" "/usr/bin/true" "FALSE" "FALSE" "3" "$ws/Sicherung/"
} > "$dir/verzeichnisse.txt"
[ -f "$ws/Parametertypen.txt" ] && cp "$ws/Parametertypen.txt" "$dir/" || true
