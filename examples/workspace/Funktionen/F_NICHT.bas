' F_NICHT: Negation eines Eingangs
' Aufruf: Call F_NICHT(Nr, Index, Parameternummer, E1)
' Ausgang: 1, wenn der Eingang 0 ist, sonst 0
Sub F_NICHT(Nr As Integer, Idx As Integer, Parnr As Integer, E1 As Integer)
  If F(E1) = 0 Then
    F(Nr) = 1
  Else
    F(Nr) = 0
  End If
End Sub
