' F_NACHLAUF: Ausschaltverzögerung (Nachlauf)
' Aufruf: Call F_NACHLAUF(Nr, Index, Parameternummer, E1)
' Ausgang: 1, solange der Eingang ungleich 0 ist, und danach noch eine Weile:
' so viele Sekunden, wie der Parameter des Menüs sagt (Parameternummer);
' ohne Parameter so viele Durchläufe des Hauptprogramms, wie Index sagt
Dim Nachlauf_rest(32) As Word

Sub F_NACHLAUF(Nr As Integer, Idx As Integer, Parnr As Integer, E1 As Integer)
  Local K As Integer
  K = Nr Mod 32
  If F(E1) <> 0 Then
    If Parnr > 0 Then
      Nachlauf_rest(K) = Parameter(Parnr) * Durchlaeufe_je_sekunde
    Else
      Nachlauf_rest(K) = Idx
    End If
    F(Nr) = 1
  Elseif Nachlauf_rest(K) > 0 Then
    Decr Nachlauf_rest(K)
    F(Nr) = 1
  Else
    F(Nr) = 0
  End If
End Sub
