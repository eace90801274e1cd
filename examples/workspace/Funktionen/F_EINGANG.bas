' F_EINGANG: digitaler Eingang der Steuerung
' Aufruf: Call F_EINGANG(Nr, Index, Parameternummer)
' Index: Nummer des Eingangs, 1 bis 8 (Port A, Bit 0 bis 7)
' Ausgang: 1, wenn der Eingang aktiv ist, sonst 0
Sub F_EINGANG(Nr As Integer, Idx As Integer, Parnr As Integer)
  Local Bitnr As Byte
  Bitnr = Idx - 1
  F(Nr) = Pina.bitnr
End Sub
