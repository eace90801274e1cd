' Hilfen: der Takt zählt jede Runde
Takt = Takt + 1
' Ende der Hauptschleife: ein Durchlauf dauert 100 ms
Waitms 100
Loop
