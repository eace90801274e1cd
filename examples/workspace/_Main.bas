' Beispielprojekt: Hauptprogramm
' Die Zellen folgen nach den Deklarationen
Dim Takt As Integer
Takt = 0
