' Beispielprojekt: Hauptprogramm
' Die Zellen folgen nach den Deklarationen; die letzte Zelle (Hilfen)
' schließt die Hauptschleife.
Dim Takt As Integer
' Die Werte der Parameter des Menüs, nach Parameternummer
Dim Parameter(32) As Integer
' Ein Durchlauf der Hauptschleife dauert 100 ms (Waitms in der Zelle Hilfen)
Const Durchlaeufe_je_sekunde = 10
Config Portc = Output
Takt = 0
Do
