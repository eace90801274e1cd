Dim b As Byte, i As Integer, w As Word, l As Long, s As Single, t As String * 10
Dim a(5) As Byte, bit1 As Bit
Const Zehn = 10
Led Alias Portc.3
Declare Sub Doppelt(x As Integer)
Declare Function Summe(ByVal a1 As Integer, ByVal a2 As Integer) As Integer
b = 250 : b = b + 10
i = 32767 : Incr i
w = 0 : Decr w
l = &H7FFFFFFF : l = l + 1
s = 1 / 3
t = "Hallo" + " Welt, lang"
For i = 1 To 5 : a(i) = i * 2 : Next
Dim k As Integer
k = 7 : Call Doppelt(k)
Doppelt k
Print "k="; k; " summe="; Summe(3, 4)
Set Led
Select Case k
  Case 1, 2 : Print "klein"
  Case 20 To 30 : Print "mittel"
  Case Is > 30 : Print "gross"
  Case Else : Print "sonst"
End Select
If k > 10 Then Print "ja" Else Print "nein"
If k = 1 Then
  Print "eins"
ElseIf k = 28 Then
  Print "achtundzwanzig"
Else
  Print "anders"
End If
Do
  Incr b
Loop Until b >= 10
While b < 20 : b = b + 3 : Wend
Gosub Unter
Restore Tabelle
Read i : Read t
Print i; t; Hex(b); " "; Str(s); Format("123", "00.00"); Len(t)
bit1 = 3
Locate 2, 3 : Lcd "Wert: " ; b
Waitms 500 : Wait 2
Toggle Portc.0
Rotate b, Left, 4
End
Unter:
  Print "in unter"
Return
Tabelle:
Data 42%, "text"
Sub Doppelt(x As Integer)
  x = x * 2
End Sub
Function Summe(ByVal a1 As Integer, ByVal a2 As Integer) As Integer
  Summe = a1 + a2
End Function
