' Menue: zeigt das Menü auf der Anzeige und führt es mit den Tasten. Die Zelle
' steht vor den Diagrammen: beim ersten Durchlauf liest sie die Vorgabewerte
' der Parameter, bevor ein Baustein sie braucht.
' Die Texte, Ziele der Tasten und Grenzen stehen in den Tabellen P_... am
' Ende des Programms; Eintrag m ist der m-te Wert jeder Tabelle.
Taste_esc Alias Pind.4
Taste_ok Alias Pind.5
Taste_minus Alias Pind.6
Taste_plus Alias Pind.7
Dim Menue_nr As Byte
Dim Menue_typ As Byte
Dim Menue_bearbeiten As Byte
Dim Menue_wert As Integer
Dim Menue_zahl As Integer
Dim Menue_i As Byte
Dim Menue_tasten As Byte
Dim Menue_vorher As Byte
Dim Menue_neu As Byte
Dim Menue_text As String * 16
Dim Menue_wort As String * 6

' Liest den Wert von Eintrag Menue_nr aus der Tabelle, auf die Restore zeigt.
Sub Menue_zahl_lesen()
  For Menue_i = 0 To Menue_nr
    Read Menue_zahl
  Next
End Sub

Sub Menue_text_lesen()
  For Menue_i = 0 To Menue_nr
    Read Menue_text
  Next
End Sub

' Zeile 1 ist der Text des Eintrags, Zeile 2 sein Text oder, bei einem
' Parameter, der Text mit dem Wert rechtsbündig.
Sub Menue_zeigen()
  Restore P_Parametertyp
  Menue_zahl_lesen
  Menue_typ = Menue_zahl
  Cls
  Restore P_Zeile1
  Menue_text_lesen
  Locate 1, 1
  Lcd Menue_text
  Restore P_Zeile2
  Menue_text_lesen
  If Menue_typ <> 1 Then
    If Menue_bearbeiten = 1 Then
      Menue_zahl = Menue_wert
    Else
      Menue_zahl = Parameter(Menue_nr)
    End If
    If Menue_typ = 4 Then
      If Menue_zahl = 0 Then Menue_wort = "aus" Else Menue_wort = "ein"
    Else
      Menue_wort = Str(Menue_zahl)
    End If
    Menue_text = Left(Menue_text, 16 - Len(Menue_wort)) + Menue_wort
  End If
  Locate 2, 1
  Lcd Menue_text
End Sub

' Beim ersten Durchlauf: die Vorgabewerte in die Parameter, erster Eintrag.
If Menue_nr = 0 Then
  Restore P_Vorgabewert
  Read Menue_zahl
  For Menue_nr = 1 To _parameterzahl
    Read Menue_zahl
    Parameter(Menue_nr) = Menue_zahl
  Next
  Menue_nr = 1
  Menue_zeigen
End If

' Eine Taste zählt, wenn sie gerade gedrückt wurde.
Menue_tasten = 0
If Taste_esc = 1 Then Menue_tasten = 1
If Taste_ok = 1 Then Menue_tasten = Menue_tasten Or 2
If Taste_minus = 1 Then Menue_tasten = Menue_tasten Or 4
If Taste_plus = 1 Then Menue_tasten = Menue_tasten Or 8
Menue_neu = Menue_tasten And Not Menue_vorher
Menue_vorher = Menue_tasten

If Menue_neu <> 0 Then
  If Menue_bearbeiten = 1 Then
    ' Ein Wert wird eingestellt: Minus und Plus ändern ihn in seinen Grenzen,
    ' OK übernimmt ihn, ESC verwirft ihn.
    If Menue_neu.1 = 1 Then Parameter(Menue_nr) = Menue_wert
    If Menue_neu.0 = 1 Or Menue_neu.1 = 1 Then Menue_bearbeiten = 0
    If Menue_neu.2 = 1 Or Menue_neu.3 = 1 Then
      Restore P_Schrittweite
      Menue_zahl_lesen
      If Menue_neu.2 = 1 Then Menue_wert = Menue_wert - Menue_zahl Else Menue_wert = Menue_wert + Menue_zahl
      Restore P_Minimalwert
      Menue_zahl_lesen
      If Menue_wert < Menue_zahl Then Menue_wert = Menue_zahl
      Restore P_Maximalwert
      Menue_zahl_lesen
      If Menue_wert > Menue_zahl Then Menue_wert = Menue_zahl
    End If
  Else
    ' Im Menü gehen: jede Taste führt zu dem Eintrag, den ihre Tabelle nennt;
    ' OK auf einem Eintrag ohne Untereinträge stellt seinen Wert ein.
    Select Case Menue_neu
    Case 1
      Restore P_ESC
    Case 2
      Restore P_OK
    Case 4
      Restore P_Minus
    Case Else
      Restore P_Plus
    End Select
    Menue_zahl_lesen
    If Menue_neu = 2 And Menue_zahl = Menue_nr And Menue_typ <> 1 Then
      Menue_bearbeiten = 1
      Menue_wert = Parameter(Menue_nr)
    Else
      Menue_nr = Menue_zahl
    End If
  End If
  Menue_zeigen
End If
