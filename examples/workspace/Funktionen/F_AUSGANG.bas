' F_AUSGANG: digitaler Ausgang der Steuerung
' Aufruf: Call F_AUSGANG(Nr, Index, Parameternummer, E1)
' Index: Nummer des Ausgangs, 1 bis 8 (Port C, Bit 0 bis 7)
' Der Ausgang wird gesetzt, wenn der Eingang ungleich 0 ist, sonst gelöscht
Sub F_AUSGANG(Nr As Integer, Idx As Integer, Parnr As Integer, E1 As Integer)
  Local Bitnr As Byte
  Bitnr = Idx - 1
  If F(E1) <> 0 Then
    Set Portc.bitnr
    F(Nr) = 1
  Else
    Reset Portc.bitnr
    F(Nr) = 0
  End If
End Sub
