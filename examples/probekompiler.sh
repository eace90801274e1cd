#!/bin/sh
# A stand-in compiler for trying the "Meldungen" panel without the real one:
# set it as "Kompiler" and the translated program as "Kompilerquelle". It
# reports an error on the first call of F_ODER and a warning on the line that
# counts the cycle, each as "FILE(LINE) : ...", as compilers for the
# controller do, and ends with status 1.
quelle="$1"
if [ ! -r "$quelle" ]; then
    echo "Probekompiler: $quelle kann nicht gelesen werden" >&2
    exit 2
fi
name=$(basename "$quelle")
echo "Probekompiler 1.0: übersetze $name"
zeile=$(grep -n "^Call F_ODER(" "$quelle" | head -n 1 | cut -d: -f1)
if [ -n "$zeile" ]; then
    echo "$name($zeile) : Fehler 31: Eingang 2 erwartet einen Wahrheitswert" >&2
fi
zeile=$(grep -n "^Takt = Takt + 1" "$quelle" | head -n 1 | cut -d: -f1)
if [ -n "$zeile" ]; then
    echo "$name($zeile) : Warnung 7: Takt kann überlaufen"
fi
echo "$(wc -l < "$quelle" | tr -d ' ') Zeilen, 1 Fehler, 1 Warnung"
exit 1
