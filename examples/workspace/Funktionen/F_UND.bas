' F_UND: logisches UND mit zwei Eingängen
' Aufruf: Call F_UND(Nr, Index, Parameternummer, E1, E2)
' Nr: Nummer der Komponente, ihr Ausgang ist F(Nr)
' E1, E2: Nummern der Komponenten, die die Eingänge speisen
' Ausgang: 1, wenn beide Eingänge ungleich 0 sind, sonst 0
Sub F_UND(Nr As Integer, Idx As Integer, Parnr As Integer, E1 As Integer, E2 As Integer)
  If F(E1) <> 0 And F(E2) <> 0 Then
    F(Nr) = 1
  Else
    F(Nr) = 0
  End If
End Sub
