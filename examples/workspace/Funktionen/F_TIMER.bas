' F_TIMER: Einschaltverzögerung
' Aufruf: Call F_TIMER(Nr, Index, Parameternummer, E1)
' Index: Verzögerung in Durchläufen des Hauptprogramms
' Ausgang: 1, sobald der Eingang so viele Durchläufe lang ununterbrochen
' ungleich 0 war; 0, sobald der Eingang 0 wird
Dim Timer_zaehler(32) As Integer

Sub F_TIMER(Nr As Integer, Idx As Integer, Parnr As Integer, E1 As Integer)
  Local K As Integer
  K = Nr Mod 32
  If F(E1) = 0 Then
    Timer_zaehler(K) = 0
    F(Nr) = 0
  Else
    If Timer_zaehler(K) < Idx Then Incr Timer_zaehler(K)
    If Timer_zaehler(K) >= Idx Then F(Nr) = 1 Else F(Nr) = 0
  End If
End Sub
