' Hilfen: der Takt zählt jede Runde
Takt = Takt + 1
