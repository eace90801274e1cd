' F_ODER: logisches ODER mit zwei Eingängen
' Aufruf: Call F_ODER(Nr, Index, Parameternummer, E1, E2)
' Ausgang: 1, wenn mindestens ein Eingang ungleich 0 ist, sonst 0
Sub F_ODER(Nr As Integer, Idx As Integer, Parnr As Integer, E1 As Integer, E2 As Integer)
  If F(E1) <> 0 Or F(E2) <> 0 Then
    F(Nr) = 1
  Else
    F(Nr) = 0
  End If
End Sub
